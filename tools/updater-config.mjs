#!/usr/bin/env node
// updater-config.mjs <config.json> <out.json> <endpoint> <minisign .pub file> [insecure]:
// the configuration document with another updater endpoint and public key, for test builds.
// "insecure" also sets dangerousInsecureTransportProtocol.
import { readFileSync, writeFileSync } from 'node:fs';

const [source, target, endpoint, publicKeyFile, insecure] = process.argv.slice(2);
if (!publicKeyFile) {
  console.error('usage: updater-config.mjs <config.json> <out.json> <endpoint> <minisign .pub file> [insecure]');
  process.exit(2);
}
const config = JSON.parse(readFileSync(source, 'utf8'));
const updater = config.plugins.updater;
updater.endpoints = [endpoint];
updater.pubkey = readFileSync(publicKeyFile).toString('base64');
if (insecure === 'insecure') updater.dangerousInsecureTransportProtocol = true;
writeFileSync(target, `${JSON.stringify(config, null, 2)}\n`);
