import type { ReactNode } from 'react';
import { useIntl } from 'react-intl';
import { ChatPanel, ChatPanelBody, ChatPanelHeader, Link } from '../../design-system';
import { CommandType } from '../../shared/records/commandType';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { setSidePanel } from '../../store/mainSlice';
import { safeLinkAddress } from '../../shared/utils/addresses';
import type { Command } from '../../shared/records/assistantRecord';
import { SourcePanelContent } from '../../sources/SourcePanelContent';
import { setCurrentCommand } from '../../store/commandActions';
import { CreateRecordHost } from '../../commands/CreateRecordHost';
import { GetRecordsHost } from '../../commands/GetRecordsHost';

const TYPE_TITLES: Partial<Record<string, string>> = {
  [CommandType.CREATE_RECORD]: 'commands.createRecord.panelTitle',
  [CommandType.GET_RECORDS]: 'commands.getRecords.panelTitle',
};

/** The panel's title: the source as a link, the command's own title, its type's title, or none. */
function PanelTitle({ command }: { command: Command }) {
  const intl = useIntl();
  const texts = command.texts ?? {};
  const title = texts.panel_title;
  const address = safeLinkAddress(texts.source_url);
  if (texts.source_url !== undefined && address !== null) {
    return (
      <Link className="tvq-link" href={address} target="_blank" rel="noreferrer" title={title}>
        {title}
      </Link>
    );
  }
  if (title !== undefined) return <>{title}</>;
  const typeTitle = command.type === undefined ? undefined : TYPE_TITLES[command.type];
  return <>{typeTitle === undefined ? '' : intl.formatMessage({ id: typeTitle })}</>;
}

function PanelBody({ command }: { command: Command }): ReactNode {
  if (command.type === CommandType.CREATE_RECORD) return <CreateRecordHost command={command} />;
  if (command.type === CommandType.GET_RECORDS) return <GetRecordsHost command={command} />;
  if (command.type === CommandType.GET_SOURCES) return <SourcePanelContent />;
  return null;
}

/** The side panel of the current command: a header with its title and close button, its body. */
export function CommandsPanel() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const command = useAppSelector((state) => state.commands.currentCommand) ?? {};
  const close = () => {
    dispatch(setSidePanel({ type: null, opened: false }));
    dispatch(setCurrentCommand(null));
  };
  return (
    <ChatPanel>
      <ChatPanelHeader
        className="lmk-commands__panel-header"
        title={<PanelTitle command={command} />}
        closeButtonLabel={intl.formatMessage({ id: 'common.closePanel' })}
        onClose={close}
      />
      <ChatPanelBody className={command.type === CommandType.GET_SOURCES ? 'lmk-sources__panel-body' : undefined}>
        <PanelBody command={command} />
      </ChatPanelBody>
    </ChatPanel>
  );
}
