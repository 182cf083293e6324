// Reference socket.io client for the interop tests. Prints one JSON line per happening on stdout;
// reads commands, one JSON line each, on stdin: {"emit": name, "payload": value} or {"close": true}.
//   node client.js URL [namespace]
const { io } = require("socket.io-client");
const readline = require("readline");

const url = process.argv[2];
const nsp = process.argv[3] || "/";
const say = (line) => process.stdout.write(JSON.stringify(line) + "\n");

const socket = io(url + (nsp === "/" ? "" : nsp), {
  transports: ["websocket"],
  reconnection: false,
  auth: { token: "interop" },
});
socket.io.on("ping", () => say({ type: "ping" }));
socket.on("connect", () => say({ type: "connect", id: socket.id }));
socket.on("connect_error", (error) => say({ type: "connect_error", message: error.message }));
socket.on("disconnect", (reason) => say({ type: "disconnect", reason }));
socket.onAny((name, payload) => say({ type: "event", name, payload }));

readline.createInterface({ input: process.stdin }).on("line", (line) => {
  const command = JSON.parse(line);
  if (command.emit) socket.emit(command.emit, command.payload);
  if (command.close) socket.disconnect();
});
process.stdin.on("end", () => process.exit(0));
