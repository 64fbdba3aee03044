import { useState, type ReactNode } from 'react';
import { SparklesIcon } from '@heroicons/react/24/outline';
import * as ds from '../index';

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="tvq-mb-8">
      <ds.Title level={3}>{title}</ds.Title>
      <ds.Stack orientation="horizontal" gap={4} className="tvq-flex-wrap tvq-align-center">
        {children}
      </ds.Stack>
    </section>
  );
}

function Overlays() {
  const [modal, setModal] = useState(false);
  const [drawer, setDrawer] = useState(false);
  return (
    <Section title="Overlays">
      <ds.Tooltip text="A tooltip">
        <ds.Btn kind="secondary">Hover me</ds.Btn>
      </ds.Tooltip>
      <ds.Popover>
        <ds.PopoverButton>Pop-over</ds.PopoverButton>
        <ds.PopoverContent>Pop-over content</ds.PopoverContent>
      </ds.Popover>
      <ds.OverflowMenu tooltipText="More">
        <ds.OverflowMenuItem>Rename</ds.OverflowMenuItem>
        <ds.OverflowMenuItem href="#x" disabled>
          Disabled link
        </ds.OverflowMenuItem>
        <ds.OverflowMenuItem danger>Delete</ds.OverflowMenuItem>
      </ds.OverflowMenu>
      <ds.Btn onClick={() => setModal(true)}>Modal</ds.Btn>
      <ds.Modal open={modal} onClose={() => setModal(false)}>
        <ds.ModalHeader
          title="Modal"
          description="Description"
          closeButtonLabel="Close"
          onClose={() => setModal(false)}
        />
        <ds.ModalBody>
          <ds.TextInput label="Field in a modal body" />
        </ds.ModalBody>
      </ds.Modal>
      <ds.Btn onClick={() => setDrawer(true)}>Drawer</ds.Btn>
      <ds.Drawer open={drawer} onClose={() => setDrawer(false)}>
        <ds.DrawerHeader title="Drawer" closeButtonLabel="Close" onClose={() => setDrawer(false)} />
        <ds.DrawerBody>Body</ds.DrawerBody>
        <ds.DrawerFooter>
          <ds.Btn onClick={() => setDrawer(false)}>Done</ds.Btn>
        </ds.DrawerFooter>
      </ds.Drawer>
      {(['error', 'warning', 'info', 'success'] as const).map((kind) => (
        <ds.Notification key={kind} kind={kind} title={kind} subtitle="Subtitle" closeButtonLabel="Close" />
      ))}
    </Section>
  );
}

function Fields() {
  const [language, setLanguage] = useState<string | null>(null);
  return (
    <Section title="Form fields">
      <ds.TextInput label="Text input" helperText="Helper text" labelOptionalText="(optional)" />
      <ds.TextInput label="Invalid" invalid invalidText="Invalid text" />
      <ds.TextInput label="Number" type="number" />
      <ds.TextArea label="Text area" />
      <ds.Combobox
        label="Combobox"
        items={['English', 'Engineering', 'French']}
        itemToString={(item) => item}
        value={language}
        onChange={setLanguage}
        placeholder="Choose"
        noItemsFoundLabel="No item found"
      />
      <ds.FileUploader buttonLabel="Add files" accept={['.pdf']} label="File uploader" />
      <ds.TextFieldSkeleton />
    </Section>
  );
}

function Chat() {
  const [sent, setSent] = useState<string[]>([]);
  return (
    <Section title="Chat">
      <ds.ChatPage style={{ width: 480 }}>
        <ds.ChatContent>
          <ds.ChatMessages>
            {sent.map((text, i) => (
              <ds.ChatMessage key={i}>
                <ds.ChatMessageContent kind="human" assistiveText="You said:">
                  <ds.ChatMessageText>{text}</ds.ChatMessageText>
                </ds.ChatMessageContent>
              </ds.ChatMessage>
            ))}
            <ds.TypingIndicator />
          </ds.ChatMessages>
          <ds.ChatFooterBlock>
            <ds.InputWithBtn label="Message" submitLabel="Send" onSubmit={(text) => setSent((all) => [...all, text])} />
          </ds.ChatFooterBlock>
        </ds.ChatContent>
      </ds.ChatPage>
      <ds.ChatPageSkeleton />
    </Section>
  );
}

export function Gallery() {
  const [page, setPage] = useState(1);
  return (
    <ds.SideNavExpansionProvider>
      <div style={{ height: '100vh', overflow: 'auto' }}>
        <ds.SkipToContent href="#gallery">Go to content</ds.SkipToContent>
        <ds.Header>
          <ds.BurgerMenuButton burgerMenuIconTitle="Open menu" closeIconTitle="Close menu" />
          <ds.HeaderName prefix="Tovra">Lumentrix</ds.HeaderName>
          <ds.HeaderActions>
            <ds.HeaderMenu>
              <ds.HeaderMenuButton>Menu</ds.HeaderMenuButton>
              <ds.HeaderMenuItems>
                <ds.HeaderMenuSection divider>
                  <ds.HeaderMenuItem kind="ghost">Item</ds.HeaderMenuItem>
                </ds.HeaderMenuSection>
              </ds.HeaderMenuItems>
            </ds.HeaderMenu>
          </ds.HeaderActions>
        </ds.Header>
        <ds.HeaderOverlay />
        <ds.ChatSideNav>
          <ds.SideNavGroup title="Today" noElementsText="No conversation">
            <ds.SideNavItem href="#a" active>
              <ds.ConversationEntryText title="Budget" text="Numbers for next year" />
            </ds.SideNavItem>
          </ds.SideNavGroup>
          <ds.SideNavGroup title="Earlier" noElementsText="No conversation" />
        </ds.ChatSideNav>
        <ds.Main id="gallery">
          <ds.Container>
            <Section title="Actions">
              {(['primary', 'secondary', 'tertiary', 'ghost', 'danger'] as const).map((kind) => (
                <ds.Btn key={kind} kind={kind}>
                  {kind}
                </ds.Btn>
              ))}
              <ds.Btn kind="theme" color="iris">
                theme iris
              </ds.Btn>
              <ds.Btn hasIconOnly icon={<SparklesIcon />} aria-label="Icon only" />
              <ds.Btn href="#x" disabled>
                disabled link
              </ds.Btn>
              <ds.CopyButton copyText="Copied" iconDescription="Copy" />
              <ds.Link href="#x">Link</ds.Link>
            </Section>
            <Overlays />
            <Fields />
            <Section title="Content">
              <ds.Title gradient>Gradient title</ds.Title>
              <ds.CodeBlock>inline()</ds.CodeBlock>
              <ds.CodeBlock multiline>{'multi\nline'}</ds.CodeBlock>
              <ds.Tag color="green">Tag</ds.Tag>
              <ds.Tag color="gradient" closable closeBtnLabel="Remove">
                Closable
              </ds.Tag>
              <ds.KeyValue title="Key" value="Value" orientation="vertical" />
              <ds.Meter label="Meter" value={40} minValue={0} maxValue={200} valueLabel="40 / 200" />
              <ds.EmptyState title="Nothing here" subtitle="Yet" />
              <ds.Spinner title="Loading" />
              <ds.LoadingText loadingText="Loading text" />
              <ds.Tile>Tile</ds.Tile>
              <ds.TileSkeleton />
            </Section>
            <Section title="Layout">
              <ds.Row gutter={[2, { md: 4 }]} style={{ width: '100%' }}>
                <ds.Col md={6}>md 6</ds.Col>
                <ds.Col md={6}>md 6</ds.Col>
              </ds.Row>
              <ds.Table>
                <ds.TableHead>
                  <ds.TableRow>
                    <ds.TableHeader>Name</ds.TableHeader>
                  </ds.TableRow>
                </ds.TableHead>
                <ds.TableBody>
                  <ds.TableRow>
                    <ds.TableCell displayOptions={{ kind: 'ellipsis' }}>A cell</ds.TableCell>
                  </ds.TableRow>
                </ds.TableBody>
              </ds.Table>
              <ds.Pagination
                page={page}
                pageSize={10}
                pageSizes={[10, 20]}
                totalItems={23}
                itemRangeText={(min, max, total) => `${min}-${max} on ${total} elements`}
                previousButtonLabel="Previous"
                nextButtonLabel="Next"
                onChange={setPage}
              />
              <ds.Splitter style={{ display: 'flex', width: '100%', height: 80 }}>
                <ds.SplitterPanel minSize={20} aria-label="Left">
                  Left
                </ds.SplitterPanel>
                <ds.SplitterPanel>Right</ds.SplitterPanel>
              </ds.Splitter>
            </Section>
            <Chat />
            <ds.ChatPanel>
              <ds.ChatPanelHeader title="Panel" closeButtonLabel="Close" />
              <ds.ChatPanelBody>Panel body</ds.ChatPanelBody>
            </ds.ChatPanel>
          </ds.Container>
        </ds.Main>
      </div>
    </ds.SideNavExpansionProvider>
  );
}
