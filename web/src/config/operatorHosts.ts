// The platform operator's addresses. PLACEHOLDERS: the *.tovra.example hosts stand in for the
// operator's real origins and must be replaced with them before a release.
export const operatorHosts = {
  stagingGateway: 'https://api.staging.tovra.example',
  productionGateway: 'https://api.tovra.example',
  stagingIdentityServer: 'https://auth.staging.tovra.example',
  productionIdentityServer: 'https://auth.tovra.example',
  filesDev: 'https://files.dev.tovra.example',
  filesPreprod: 'https://files.preprod.tovra.example',
  filesProd: 'https://files.tovra.example',
  stagingDomain: 'staging.tovra.example',
  productionDomain: 'tovra.example',
} as const;
