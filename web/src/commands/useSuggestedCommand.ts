import { useEffect } from 'react';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { setSidePanel } from '../store/mainSlice';
import type { Message } from '../shared/records/historyRecords';

/** Opens the commands panel again when it closes while the answer's suggested command is current. */
export function useSuggestedCommand(message: Pick<Message, 'suggestedCommand'> | undefined) {
  const dispatch = useAppDispatch();
  const opened = useAppSelector((state) => state.main.sidePanel.opened);
  const hasCommand = useAppSelector((state) => {
    const command = state.commands.currentCommand;
    return command !== null && Object.keys(command).length > 0;
  });
  const suggested = message?.suggestedCommand === true;
  useEffect(() => {
    if (suggested && !opened && hasCommand) dispatch(setSidePanel({ type: 'commands', opened: true }));
  }, [dispatch, suggested, opened, hasCommand]);
}
