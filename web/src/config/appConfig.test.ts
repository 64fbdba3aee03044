import { describe, expect, it } from 'vitest';
import { buildAppConfig, loadAppConfig, readPageEnv } from './appConfig';
import { operatorHosts } from './operatorHosts';

const prod = buildAppConfig({ APP_ENV: 'prod' });

describe('stage choice', () => {
  it.each([
    ['absent', {}, prod],
    ['empty', { APP_ENV: '' }, prod],
    ['null', { APP_ENV: null }, prod],
    ['staging', { APP_ENV: 'staging' }, {}],
    ['a number', { APP_ENV: 3 }, {}],
  ])('APP_ENV %s', (_name, env, expected) => {
    expect(buildAppConfig(env)).toEqual(expected);
  });

  it('builds the three built-in stages', () => {
    const dev = buildAppConfig({ APP_ENV: 'dev' });
    const preprod = buildAppConfig({ APP_ENV: 'preprod' });
    const gw = operatorHosts.stagingGateway;
    expect(dev).toMatchObject({
      authorizationEnv: 'tovra-dev',
      authorizationCookieName: 'dev-tokens',
      organizationCookieName: 'dev-organization',
      iamApiHost: `${gw}/dev/iam`,
      connectSiHost: `${gw}/dev/connect-si`,
      lumentrixWorkflowGatewayApiHost: `${gw}/dev/lumentrix-workflow`,
    });
    expect(preprod).toMatchObject({
      authorizationEnv: 'tovra-preprod',
      datastoreApiHost: `${gw}/preprod/datastore`,
      authorizationCookieName: 'preprod-tokens',
    });
    expect(prod).toMatchObject({
      authorizationClientId: 'lumentrix-chat',
      authorizationResource: 'lumentrix-platform',
      authorizationEnv: 'tovra-prod',
      authorizationCookieName: 'tokens',
      organizationCookieName: 'organization',
      lumentrixApiHost: `${operatorHosts.productionGateway}/lumentrix`,
      lumentrixWorkflowGatewayApiHost: `${gw}/lumentrix-workflow`,
    });
    for (const config of [dev, preprod, prod]) {
      expect(Object.keys(config)).toHaveLength(14);
      for (const value of Object.values(config)) expect(value).not.toMatch(/\/$/);
    }
  });

  it('reads the page settings in the local stage, leaving empty ones out', () => {
    expect(
      buildAppConfig({
        APP_ENV: 'local',
        IAM_API_HOST: 'http://127.0.0.1:9000/iam',
        DOMAIN: '',
        CONNECT_HOST: 42,
        LUMENTRIX_API_HOST: 'http://127.0.0.1:9000/lumentrix',
      }),
    ).toEqual({ iamApiHost: 'http://127.0.0.1:9000/iam', lumentrixApiHost: 'http://127.0.0.1:9000/lumentrix' });
  });
});

describe('page settings', () => {
  it('creates window.env when absent and uses prod', () => {
    const win: { env?: unknown } = {};
    expect(loadAppConfig(win)).toEqual(prod);
    expect(win.env).toEqual({});
  });

  it.each([
    ['a text', 'local'],
    ['null', null],
    ['a list', ['local']],
    ['a number', 7],
  ])('reads %s as an empty object', (_name, value) => {
    expect(readPageEnv(value)).toEqual({});
    expect(loadAppConfig({ env: value })).toEqual(prod);
  });
});
