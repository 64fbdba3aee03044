import { ArrowTopRightOnSquareIcon } from '@heroicons/react/24/outline';
import { useEffect, useState, type ComponentProps } from 'react';
import { useIntl } from 'react-intl';
import { Btn, KeyValue, Notification, Spinner, Stack, Tile, Tooltip } from '../../design-system';
import { safeLinkAddress } from '../../shared/utils/addresses';
import { Markdown } from '../../shared/markdown/Markdown';
import type { InstalledConnector } from '../installedConnector';
import { callConnector } from './connectorCall';
import { ConnectorIntl, connectorLanguage } from './ConnectorIntl';
import { getRecordsMessages } from './getRecordsMessages';
import { recordsResultOf, REQUESTOR_NOT_FOUND, type ConnectorRecord, type RecordsResult } from './recordsAnswer';
import { addRecordsStyle } from './recordsStyle';

addRecordsStyle();

export interface GenericGetRecordsProps {
  apiHost?: string;
  apiToken?: string;
  connector: InstalledConnector;
  userEmail?: string;
  userLogin?: string;
}

function Nothing() {
  return null;
}

function List(props: ComponentProps<'ul'>) {
  return <ul {...props} className="ggl-list" />;
}

const DESCRIPTION_OPTIONS = { overrides: { img: Nothing, ul: List } };

function RecordCard({ record }: { record: ConnectorRecord }) {
  const intl = useIntl();
  const address = safeLinkAddress(record.recordUrl);
  return (
    <Tile>
      <div className="tvq-flex tvq-space-between tvq-align-start">
        <div className="tvq-flex tvq-left tvq-flex-col">
          {record.externalId !== undefined && <strong>{record.externalId}</strong>}
          {record.date !== undefined && (
            <span className="tvq-text-xs">
              {intl.formatDate(record.date, { dateStyle: 'long', timeStyle: 'medium' })}
            </span>
          )}
        </div>
        {address !== null && (
          <Tooltip text={intl.formatMessage({ id: 'getRecords.open' })} align="left">
            <Btn
              kind="ghost"
              size="sm"
              hasIconOnly
              href={address}
              target="_blank"
              icon={<ArrowTopRightOnSquareIcon width={16} height={16} />}
            />
          </Tooltip>
        )}
      </div>
      <Stack gap={4} className="tvq-mt-8">
        {record.title !== undefined && (
          <KeyValue
            orientation="vertical"
            title={intl.formatMessage({ id: 'getRecords.title' })}
            value={record.title}
          />
        )}
        {record.description !== undefined && (
          <KeyValue
            orientation="vertical"
            className="ggl-card__description"
            title={intl.formatMessage({ id: 'getRecords.description' })}
            value={<Markdown options={DESCRIPTION_OPTIONS}>{record.description}</Markdown>}
          />
        )}
      </Stack>
    </Tile>
  );
}

type ListState = { loading: true } | { loading: false; result?: RecordsResult };

function RecordsList({ apiHost, apiToken, connector, userEmail, userLogin }: GenericGetRecordsProps) {
  const intl = useIntl();
  const [state, setState] = useState<ListState>({ loading: false });
  const { id, organizationId } = connector;

  useEffect(() => {
    if (!id) return undefined;
    const abort = new AbortController();
    setState({ loading: true });
    const body = { action: 'GET_RECORDS', installedConnectorId: id, request: { userEmail, userLogin } };
    callConnector({ apiHost, apiToken, connector: { id, organizationId } }, body, abort.signal).then(
      (answer) => {
        if (!abort.signal.aborted) setState({ loading: false, result: recordsResultOf(answer) });
      },
      () => {
        if (!abort.signal.aborted) setState({ loading: false, result: { error: true } });
      },
    );
    return () => abort.abort();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- read again for another connector, token or address only
  }, [id, organizationId, apiToken, apiHost]);

  if (state.loading) return <Spinner size="sm" />;
  const { result } = state;
  if (result && 'error' in result) {
    const textId = result.detail === REQUESTOR_NOT_FOUND ? 'getRecords.requestorNotFound' : 'getRecords.httpError';
    return <Notification kind="error" hideCloseButton title={intl.formatMessage({ id: textId })} />;
  }
  const records = result?.records ?? [];
  if (records.length === 0)
    return <Notification kind="info" hideCloseButton title={intl.formatMessage({ id: 'getRecords.none' })} />;
  return (
    <div className="ggl-card__container">
      {records.map((record, index) => (
        <RecordCard key={index} record={record} />
      ))}
    </div>
  );
}

/** The user's records in the connector's outside system, in the connector's own language. */
export default function GenericGetRecords(props: GenericGetRecordsProps) {
  return (
    <ConnectorIntl messages={getRecordsMessages[connectorLanguage]}>
      <RecordsList {...props} />
    </ConnectorIntl>
  );
}
