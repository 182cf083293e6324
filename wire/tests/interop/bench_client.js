// Round-trip benchmark of the official client against a server that echoes "echo".
//   node bench_client.js URL COUNT  ->  {"eventsPerSecond": n, "medianMicros": m}
const { io } = require("socket.io-client");

const url = process.argv[2];
const count = Number(process.argv[3] || 10000);
const socket = io(url, { transports: ["websocket"], reconnection: false });

function sequential(done) {
  const times = [];
  let started = 0n;
  const next = () => {
    if (times.length === count) return done(times);
    started = process.hrtime.bigint();
    socket.emit("echo", { i: times.length });
  };
  socket.on("echo", () => {
    times.push(Number(process.hrtime.bigint() - started) / 1000);
    next();
  });
  next();
}

function pipelined(done) {
  socket.off("echo");
  let received = 0;
  const started = process.hrtime.bigint();
  socket.on("echo", () => {
    if (++received === count) done(Number(process.hrtime.bigint() - started) / 1e9);
  });
  for (let i = 0; i < count; ++i) socket.emit("echo", { i });
}

socket.on("connect", () => {
  sequential((times) => {
    times.sort((a, b) => a - b);
    const medianMicros = times[Math.floor(times.length / 2)];
    pipelined((seconds) => {
      process.stdout.write(JSON.stringify({ type: "result", eventsPerSecond: count / seconds, medianMicros }) + "\n");
      socket.disconnect();
      process.exit(0);
    });
  });
});
