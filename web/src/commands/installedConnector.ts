import { isRecord, recordOf, recordsOf, textOf, withoutAbsent, type ApiRecord } from '../shared/utils/apiFields';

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

function toFieldSetting(value: unknown): FieldSetting | undefined {
  if (!isRecord(value)) return undefined;
  return { enabled: value.enabled === true, required: value.required === true };
}

function toFeatureConfig(config: ApiRecord): FeatureConfig {
  const fields = recordOf(config.fields);
  const result: FeatureConfig = withoutAbsent({ type: textOf(config.type), fields: {} });
  for (const name of ['title', 'description'] as const) {
    const setting = toFieldSetting(fields[name]);
    if (setting) result.fields![name] = setting;
  }
  return result;
}

/** An installed connector of the answer, or undefined when it has no id; odd fields are left out. */
export function toInstalledConnector(value: unknown): InstalledConnector | undefined {
  const connector = recordOf(value);
  const id = textOf(connector.id);
  if (!id) return undefined;
  return withoutAbsent({
    id,
    organizationId: textOf(connector.organizationId),
    isActivated: connector.isActivated === true,
    features: { configs: recordsOf(recordOf(connector.features).configs).map(toFeatureConfig) },
  });
}

/** The record form's field settings: those of the `CREATE_RECORD` feature, none without one. */
export function createRecordFields(connector: InstalledConnector | undefined): FeatureConfig['fields'] {
  return connector?.features?.configs.find((config) => config.type === 'CREATE_RECORD')?.fields ?? {};
}
