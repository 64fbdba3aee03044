import { simEnvScript } from './env.mjs';
import { sendJson } from './http.mjs';
import { SwitchError } from './switches.mjs';

// The simulator's own routes for tests:
//   GET /__sim/requests      the request log (services only, oldest first)
//   DELETE /__sim/requests   clears it
//   GET /__sim/switches      the switches in force
//   POST /__sim/switches     merges a JSON object of switches (null removes one)
//   DELETE /__sim/switches   clears them
//   GET /__sim/env.js        an "/env.js" pointing a "local" web application here
// and the routes of a service that has its own (`controlPrefix` and `control(request)`).
export const CONTROL_PREFIX = '/__sim/';

export function handleControl(request, { log, switches, baseUrl, services = [] }) {
  const { req, res, url, fields } = request;
  const owner = services.find((service) => service.controlPrefix && url.pathname.startsWith(service.controlPrefix));
  if (owner) return owner.control(request);
  const route = `${req.method} ${url.pathname}`;
  switch (route) {
    case 'GET /__sim/requests':
      return sendJson(res, 200, log.list());
    case 'DELETE /__sim/requests':
      log.clear();
      return sendJson(res, 200, []);
    case 'GET /__sim/switches':
      return sendJson(res, 200, switches.all());
    case 'POST /__sim/switches':
      try {
        switches.set(fields);
      } catch (error) {
        if (error instanceof SwitchError) return sendJson(res, 400, { message: error.message });
        throw error;
      }
      return sendJson(res, 200, switches.all());
    case 'DELETE /__sim/switches':
      switches.clear();
      return sendJson(res, 200, {});
    case 'GET /__sim/env.js': {
      const script = simEnvScript(baseUrl);
      res.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8', 'Cache-Control': 'no-store' });
      return res.end(script);
    }
    default:
      return sendJson(res, 404, { message: `no route ${route}` });
  }
}
