import { useCallback } from 'react';
import { CommandType } from '../shared/records/commandType';
import type { Command } from '../shared/records/assistantRecord';
import { useOpenCommand } from '../store/useOpenCommand';

/** Opens a source in the side panel: a sources command titled by its name, with its address; `command`'s own texts win. */
export function useOpenSource(): (source: { name?: string; url?: string }, command?: Command) => void {
  const openCommand = useOpenCommand();
  return useCallback(
    ({ name, url }, command) => {
      const texts: Record<string, string> = {};
      if (name !== undefined) texts.panel_title = name;
      if (url !== undefined) texts.source_url = url;
      openCommand({ ...command, type: CommandType.GET_SOURCES, texts: { ...texts, ...command?.texts } });
    },
    [openCommand],
  );
}
