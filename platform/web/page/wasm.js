// Loading a WebAssembly module of ours, with no runtime but the page: compiled while it
// downloads where the browser can, and a view of its memory that follows it as it grows.

// Fetches `url` and instantiates it with `imports`. Streaming needs the server's
// application/wasm type; a response it refuses (another type) is fetched again and compiled from
// its bytes, which is how a browser that cannot stream compiles every module. A module that does
// not compile or link is an error.
export async function instantiate(url, imports) {
  let response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  if (WebAssembly.instantiateStreaming) {
    try {
      return (await WebAssembly.instantiateStreaming(response, imports)).instance;
    } catch (err) {
      if (!(err instanceof TypeError)) throw err;
      console.warn(`${url}: compiled after download (${err.message})`);
    }
    response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  }
  return (await WebAssembly.instantiate(await response.arrayBuffer(), imports)).instance;
}

const decoder = new TextDecoder();
const encoder = new TextEncoder();

// A module's memory (set once it is instantiated) as bytes, and C strings in and out. Growing the
// memory replaces its buffer, and views of the old one read nothing: the view is taken afresh
// whenever the buffer changed.
export function makeHeap() {
  let u8 = new Uint8Array(0);
  const heap = {
    memory: null,
    bytes() {
      if (u8.buffer !== heap.memory.buffer) u8 = new Uint8Array(heap.memory.buffer);
      return u8;
    },
    // The UTF-8 text of the C string at `at`; '' for a null pointer.
    text(at) {
      if (!at) return '';
      const bytes = heap.bytes();
      // The browser's own search for the zero: a new screen's answer runs to a few hundred
      // kilobytes, which a loop of the page's own walks slowly until the browser has made it fast.
      const end = bytes.indexOf(0, at);
      return decoder.decode(bytes.subarray(at, end < 0 ? bytes.length : end));
    },
    // Writes `text` as UTF-8 and a terminating zero into the `size` bytes at `at`, whole
    // characters only: what does not fit is left out.
    write(text, at, size) {
      if (!(size > 0)) return;
      const bytes = heap.bytes();
      bytes[at + encoder.encodeInto(text, bytes.subarray(at, at + size - 1)).written] = 0;
    },
  };
  return heap;
}

export function utf8Length(text) {
  return encoder.encode(text).length;
}
