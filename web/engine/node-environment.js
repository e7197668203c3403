// The node runner reads the process's own environment (data folder, language variables) as the desktop
// program does; node 20 has no navigator, which SDL asks for the preferred languages, and its fetch
// would take the .wasm file's path for a URL, so the file is read from disk instead.
if (typeof navigator === 'undefined') globalThis.navigator = { languages: [] };
delete globalThis.fetch;
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Object.assign(ENV, process.env));
