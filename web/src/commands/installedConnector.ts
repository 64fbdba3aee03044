// The installed connectors of the organization, as the connect API answers them (the fields
// used here), and the record form's field settings of one of them.

export interface FieldSetting {
  enabled: boolean;
  required: boolean;
}

export interface FeatureConfig {
  type?: string;
  fields?: Partial<Record<'title' | 'description', FieldSetting>>;
}

export interface InstalledConnector {
  id: string;
  organizationId?: string;
  isActivated?: boolean;
  features?: { configs: FeatureConfig[] };
}

type ApiRecord = Record<string, unknown>;

const recordOf = (value: unknown): ApiRecord | undefined =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as ApiRecord) : undefined;

function toFieldSetting(value: unknown): FieldSetting | undefined {
  const setting = recordOf(value);
  if (!setting) return undefined;
  return { enabled: setting.enabled === true, required: setting.required === true };
}

function toFeatureConfig(value: unknown): FeatureConfig | undefined {
  const config = recordOf(value);
  if (!config) return undefined;
  const fields = recordOf(config.fields) ?? {};
  const result: FeatureConfig = { fields: {} };
  if (typeof config.type === 'string') result.type = config.type;
  for (const name of ['title', 'description'] as const) {
    const setting = toFieldSetting(fields[name]);
    if (setting) result.fields![name] = setting;
  }
  return result;
}

/** An installed connector of the answer, or undefined when it has no id; odd fields are left out. */
export function toInstalledConnector(value: unknown): InstalledConnector | undefined {
  const connector = recordOf(value);
  if (!connector || typeof connector.id !== 'string' || connector.id === '') return undefined;
  const configs = recordOf(connector.features)?.configs;
  const result: InstalledConnector = {
    id: connector.id,
    isActivated: connector.isActivated === true,
    features: {
      configs: (Array.isArray(configs) ? configs : []).map(toFeatureConfig).filter((c): c is FeatureConfig => c !== undefined),
    },
  };
  if (typeof connector.organizationId === 'string') result.organizationId = connector.organizationId;
  return result;
}

/** The record form's field settings: those of the `CREATE_RECORD` feature, none without one. */
export function createRecordFields(connector: InstalledConnector | undefined): FeatureConfig['fields'] {
  return connector?.features?.configs.find((config) => config.type === 'CREATE_RECORD')?.fields ?? {};
}
