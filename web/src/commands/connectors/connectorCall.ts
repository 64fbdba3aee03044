// The connector call: one POST to the connector-call service, outside the API clients (no
// desktop or context headers, no refresh on 401).

export interface ConnectorCallTarget {
  apiHost?: string;
  apiToken?: string;
  connector: { id: string; organizationId?: string };
}

export interface ConnectorAnswer {
  status: number;
  /** The body read as JSON; `readable` is false when it is none. */
  body: unknown;
  readable: boolean;
}

/** Sends `body` to the connector; rejects when no answer comes (network failure, abort). */
export async function callConnector(
  { apiHost, apiToken, connector }: ConnectorCallTarget,
  body: object,
  signal?: AbortSignal,
): Promise<ConnectorAnswer> {
  const response = await fetch(`${apiHost ?? ''}/v1/call`, {
    method: 'POST',
    headers: {
      'x-tovra-installed-connector-id': connector.id,
      'x-tovra-organization-id': connector.organizationId ?? '',
      Authorization: `Bearer ${apiToken ?? ''}`,
      Accept: 'application/json',
      'Content-Type': 'application/json',
    },
    body: JSON.stringify(body),
    signal,
  });
  const text = await response.text();
  try {
    return { status: response.status, body: JSON.parse(text), readable: true };
  } catch {
    return { status: response.status, body: undefined, readable: false };
  }
}

export const isSuccess = (status: number) => status >= 200 && status < 300;
