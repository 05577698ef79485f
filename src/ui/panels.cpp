// Loading panels from the layout file, and the panel-level services.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtUiTools/QUiLoader>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/registry.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Definitions given to RegisterLayout. An entry whose parent is 0 is a loadable panel; an entry
// whose parent is another panel's id is a page of that panel, carrying the tab control and page
// index it belongs to.
std::vector<UirPanelDef> gPanelDefs;
// Each entry names a widget by object name and gives the id of the panel or page that owns it;
// LoadPanel refuses a panel when any of its entries is not found in the layout.
std::vector<UirCtrlDef> gCtrlDefs;
// Filled by RegisterCallbacks and looked up by the text of a widget's "callback" property.
std::map<std::string, CtrlCallback> gCtrlCallbacks;
std::map<std::string, PanelCallback> gPanelCallbacks;
// Keyed by handle, which is the resource id for panels and pages alike. An entry with a null
// widget counts as absent in FindPanel.
std::map<int, Panel> gPanels;
// Empty means GetProjectDir falls back to the application's directory.
std::string gProjectDir;

// Builds the program's own widget classes for the matching class names in the layout file; every
// other class name goes to the stock loader.
class Loader : public QUiLoader {
 public:
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    QWidget* w = nullptr;
    if (className == "UiNumDisplay")
      w = new NumDisplay(parent);
    else if (className == "UiLed")
      w = new Led(parent);
    else if (className == "UiSlide")
      w = new Slide(parent);
    else if (className == "UiColorNumeric")
      w = new ColorNumeric(parent);
    else if (className == "UiGraph")
      w = new Graph(parent);
    else if (className == "UiStripChart")
      w = new StripChart(parent);
    if (!w) return QUiLoader::createWidget(className, parent, name);
    // The name must be set here because panels, pages and controls are later found by object name.
    w->setObjectName(name);
    return w;
  }
};

// One parsed copy of the layout file per path; panels are taken out of it.
struct LayoutCache {
  std::string path;
  std::unique_ptr<QWidget> root;
};
LayoutCache gCache;
// Set only when a layout names an unknown callback; LoadPanel clears it on every call, so it
// describes the last load only.
std::string gLoadError;

// The caller owns the returned root. The result is null when the file is missing, cannot be opened
// or does not load as a layout.
QWidget* LoadRoot(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // Checked first: a missing file would otherwise read as a malformed one.
  if (!f.exists() || !f.open(QFile::ReadOnly)) return nullptr;
  Loader loader;
  QWidget* root = loader.load(&f);
  return root;
}

// The widget returned is still a child of the cached root until LoadPanel reparents or deletes it,
// and either removes it from the root. A second request for the same panel then finds nothing
// there, so the root is dropped and the file is parsed again, at most once per call.
QWidget* TakePanelWidget(const std::string& path, const char* name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!gCache.root || gCache.path != path) {
      gCache.root.reset(LoadRoot(path));
      gCache.path = path;
      if (!gCache.root) return nullptr;
    }
    QWidget* w = gCache.root->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (w) return w;
    gCache.root.reset();  // taken before: parse the file afresh
  }
  return nullptr;
}

// Only top-level definitions match, so a page id cannot be loaded as a panel of its own.
const UirPanelDef* PanelDef(int id) {
  for (const auto& d : gPanelDefs)
    if (d.id == id && d.parent == 0) return &d;
  return nullptr;
}

// Only the first matching custom class applies its properties; stock widgets are left unchanged.
void ApplyCustomProperties(QWidget* w) {
  if (auto* n = dynamic_cast<NumDisplay*>(w))
    n->ApplyLayoutProperties();
  else if (auto* l = dynamic_cast<Led*>(w))
    l->ApplyLayoutProperties();
  else if (auto* s = dynamic_cast<Slide*>(w))
    s->ApplyLayoutProperties();
  else if (auto* c = dynamic_cast<ColorNumeric*>(w))
    c->ApplyLayoutProperties();
  else if (auto* g = dynamic_cast<Graph*>(w))
    g->ApplyLayoutProperties();
  else if (auto* sc = dynamic_cast<StripChart*>(w))
    sc->ApplyLayoutProperties();
}

// The caption is the first label anywhere in the panel whose buddy is the control; null when there
// is none.
QLabel* BuddyLabel(QWidget* panelWidget, QWidget* ctrl) {
  for (QLabel* l : panelWidget->findChildren<QLabel*>())
    if (l->buddy() == ctrl) return l;
  return nullptr;
}

// The owner may be a page. Its handle is then the page id, so the control is addressed through the
// page and not through the top-level panel.
void RegisterControl(Panel& owner, QWidget* panelWidget, int id, QWidget* w) {
  Control c;
  c.widget = w;
  c.kind = KindOf(w);
  c.panel = owner.handle;
  c.id = id;
  c.label = BuddyLabel(panelWidget, w);
  // A control hidden or dimmed in the layout takes its caption with it.
  if (c.label) {
    if (ExplicitlyHidden(w)) c.label->hide();
    if (!w->isEnabled()) c.label->setEnabled(false);
  }
  QString cb = w->property("callback").toString();
  if (!cb.isEmpty()) {
    // When called from LoadPanel the name has already been checked against the registered
    // callbacks, so this lookup finds it.
    auto it = gCtrlCallbacks.find(cb.toStdString());
    if (it != gCtrlCallbacks.end()) c.callback = it->second;
  }
  ApplyCustomProperties(w);
  // A control that comes and goes with a mode keeps its place (and its caption's), so
  // that nothing around it moves.
  if (w->property("keepPlace").toBool())
    for (QWidget* kept : {w, static_cast<QWidget*>(c.label)}) {
      if (!kept) continue;
      QSizePolicy policy = kept->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      kept->setSizePolicy(policy);
    }
  if (auto* le = qobject_cast<QLineEdit*>(w); le && w->property("fitText").toBool())
    FitTextToWidth(le);
  // Each radio button toggles on its own instead of forming a group with its siblings.
  if (auto* r = qobject_cast<QRadioButton*>(w)) r->setAutoExclusive(false);
  // The value changes only when editing ends, not on each keystroke.
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setKeyboardTracking(false);
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
    combo->setInsertPolicy(QComboBox::NoInsert);
  // An entry with the same id is overwritten. ConnectControl gets the entry inside the map, not
  // the local copy; std::map entries keep their address when other ids are added.
  auto& slot = owner.controls[id];
  slot = c;
  ConnectControl(slot);
}

// A widget that the layout places elsewhere in the panel moves into the free end
// of a tab control's tab bar.
void PlaceTabCorners(QWidget* panelWidget) {
  // The "cornerWidget" property holds an object name searched anywhere in the panel; a name that
  // matches nothing is ignored.
  for (QTabWidget* tab : panelWidget->findChildren<QTabWidget*>()) {
    QString name = tab->property("cornerWidget").toString();
    if (name.isEmpty()) continue;
    if (QWidget* corner = panelWidget->findChild<QWidget*>(name))
      tab->setCornerWidget(corner, Qt::TopRightCorner);
  }
}

// Widgets at the top level of a panel that touch its right or bottom edge and
// hold other things (pages, child panels, graphs) grow with the panel.
void RecordAnchors(Panel& p) {
  // Only direct children that hold other widgets are considered. The geometry stored here is the
  // design geometry that ResizeAnchors grows from.
  QWidget* pw = p.widget;
  QSize s = pw->size();
  for (QObject* o : pw->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    bool container = qobject_cast<QTabWidget*>(w) || qobject_cast<QGroupBox*>(w) ||
                     dynamic_cast<Graph*>(w) || dynamic_cast<StripChart*>(w) ||
                     qobject_cast<QTableWidget*>(w) || qobject_cast<QPlainTextEdit*>(w);
    if (!container) continue;
    Anchor a;
    a.widget = w;
    a.design = w->geometry();
    // An edge counts as touched within 12 pixels. Example: panel width 600, widget at x 10 with
    // width 580 gives right() 589, and 600 - 589 - 1 = 10, so it stretches right.
    a.stretchRight = s.width() - a.design.right() - 1 <= 12;
    a.stretchBottom = s.height() - a.design.bottom() - 1 <= 12;
    if (a.stretchRight || a.stretchBottom) p.anchors.push_back(a);
  }
}

}  // namespace

int gQuiet = 0;

// Null when the handle is unknown or its widget is null.
Panel* FindPanel(int handle) {
  auto it = gPanels.find(handle);
  if (it == gPanels.end() || !it->second.widget) return nullptr;
  return &it->second;
}

Control* FindControl(int panel, int ctrl) {
  Panel* p = FindPanel(panel);
  if (!p) return nullptr;
  auto it = p->controls.find(ctrl);
  if (it == p->controls.end() || !it->second.widget) return nullptr;
  return &it->second;
}

// The custom classes are tested first. QFrame is tested last because QLabel, QTableWidget and
// QPlainTextEdit derive from it and must get their own kinds.
Kind KindOf(QWidget* w) {
  if (dynamic_cast<NumDisplay*>(w)) return Kind::NumDisplay;
  if (dynamic_cast<Led*>(w)) return Kind::Led;
  if (dynamic_cast<Slide*>(w)) return Kind::Slide;
  if (dynamic_cast<ColorNumeric*>(w)) return Kind::ColorNum;
  if (dynamic_cast<Graph*>(w)) return Kind::Graph;
  if (dynamic_cast<StripChart*>(w)) return Kind::Strip;
  if (qobject_cast<QPushButton*>(w)) return Kind::Button;
  if (qobject_cast<QDoubleSpinBox*>(w)) return Kind::NumericDouble;
  if (qobject_cast<QSpinBox*>(w)) return Kind::Numeric;
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? Kind::Combo : Kind::Ring;
  if (qobject_cast<QCheckBox*>(w)) return Kind::Switch;
  if (qobject_cast<QRadioButton*>(w)) return Kind::Radio;
  if (qobject_cast<QLineEdit*>(w)) return Kind::String;
  if (qobject_cast<QPlainTextEdit*>(w)) return Kind::TextBox;
  if (qobject_cast<QLabel*>(w)) return Kind::TextMsg;
  if (qobject_cast<QTableWidget*>(w)) return Kind::Table;
  if (qobject_cast<QTabWidget*>(w)) return Kind::Tab;
  if (qobject_cast<QProgressBar*>(w)) return Kind::Bar;
  if (qobject_cast<QFrame*>(w)) return Kind::Deco;
  return Kind::Unknown;
}

// Gives the first free id from 1000 upward. Example: with 1000 and 1001 taken, the result is 1002.
int NextRuntimeCtrlId(Panel& p) {
  int id = 1000;
  while (p.controls.count(id)) ++id;
  return id;
}

// When a name is registered again, the later function replaces the earlier one.
void RegisterCallbacks(const CtrlCallbackName* ctrls, int nCtrls, const PanelCallbackName* panels,
                       int nPanels) {
  for (int i = 0; i < nCtrls; ++i) gCtrlCallbacks[ctrls[i].name] = ctrls[i].fn;
  for (int i = 0; i < nPanels; ++i) gPanelCallbacks[panels[i].name] = panels[i].fn;
}

// Copies both arrays and replaces any earlier registration.
void RegisterLayout(const UirPanelDef* panels, int nPanels, const UirCtrlDef* ctrls, int nCtrls) {
  gPanelDefs.assign(panels, panels + nPanels);
  gCtrlDefs.assign(ctrls, ctrls + nCtrls);
}

// Returns 1 whether or not an application already exists. Only the program name is passed on as an
// argument, and a fixed name is used when argv gives none.
int InitCVIRTE(int argc, char** argv) {
  if (QApplication::instance()) return 1;
  // Static because QApplication requires argc and argv to stay valid for its whole lifetime.
  static int sArgc = 1;
  static char* sArgv[2] = {nullptr, nullptr};
  static std::string name = argc > 0 && argv && argv[0] ? argv[0] : "Colmira3V42";
  sArgv[0] = name.data();
  // Lives as long as the process: tearing it down among the static
  // destructors would race with Qt's own.
  new QApplication(sArgc, sArgv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallAccessibility();
  Timer();
  return 1;
}

const std::string& GetLoadError() {
  return gLoadError;
}

// Returns the resource id as the panel handle, or -1. On -1, GetLoadError holds text only when an
// unknown callback caused the refusal.
int LoadPanel(int parent, const std::string& file, int resourceId) {
  gLoadError.clear();
  const UirPanelDef* def = PanelDef(resourceId);
  if (!def) return -1;
  // The handle equals the resource id, so a second instance could not be told apart.
  if (FindPanel(resourceId)) return -1;  // one instance of each panel
  Panel* parentPanel = nullptr;
  if (parent != 0) {
    parentPanel = FindPanel(parent);
    if (!parentPanel) return -1;
  }
  QWidget* w = TakePanelWidget(file, def->objectName);
  if (!w) return -1;

  // Every page and control the program addresses must be there.
  struct Found {
    const UirCtrlDef* def;
    QWidget* widget;
  };
  std::vector<std::pair<const UirPanelDef*, QWidget*>> pages;
  // findChild searches the whole tree, so a page may sit at any depth below the panel widget.
  for (const auto& pd : gPanelDefs) {
    if (pd.parent != resourceId) continue;
    QWidget* page = w->findChild<QWidget*>(pd.objectName);
    if (!page) {
      // Deleting the widget also detaches it from the cached root, so the next TakePanelWidget
      // call reparses the file.
      delete w;
      return -1;
    }
    pages.emplace_back(&pd, page);
  }
  std::vector<Found> found;
  for (const auto& cd : gCtrlDefs) {
    bool mine = cd.panel == resourceId;
    // A control belongs to this load when its owner is the panel itself or one of its pages.
    for (auto& pg : pages) mine = mine || cd.panel == pg.first->id;
    if (!mine) continue;
    QWidget* cw = w->findChild<QWidget*>(cd.objectName);
    if (!cw) {
      delete w;
      return -1;
    }
    found.push_back({&cd, cw});
  }
  // A callback name the program does not know means the layout and the program
  // do not belong together: refuse the panel rather than leave a control dead.
  auto unknownCallback = [&](QWidget* named, const auto& book) {
    std::string cb = named->property("callback").toString().toStdString();
    if (cb.empty() || book.count(cb)) return false;
    gLoadError = "The layout file names the callback " + cb + " on " +
                 named->objectName().toStdString() + ", which this program does not have.";
    return true;
  };
  bool unknown = unknownCallback(w, gPanelCallbacks);
  // The panel's own callback is checked first; the short circuit stops at the first unknown name,
  // so gLoadError names only that one.
  for (auto& f : found) unknown = unknown || unknownCallback(f.widget, gCtrlCallbacks);
  if (unknown) {
    delete w;
    return -1;
  }

  // A child panel becomes an ordinary widget inside its parent, while a panel without a parent
  // becomes a window of its own.
  w->setParent(parentPanel ? parentPanel->widget.data() : nullptr,
               parentPanel ? Qt::Widget : Qt::Window);
  w->hide();
  // A window opens where the layout places it on the screen; its position in
  // the layout file only arranges the panels for editing.
  QStringList screenPos = w->property("screenPos").toString().split(',');
  // The property must hold "x,y". A missing or empty property splits into one part and is skipped,
  // and a part that is not a number reads as 0.
  if (!parentPanel && screenPos.size() == 2)
    w->setGeometry(QRect(QPoint(screenPos[0].toInt(), screenPos[1].toInt()), w->size()));
  // Resetting the entry clears anything left from an earlier instance. The reference stays valid
  // while the page entries below are inserted into the map.
  Panel& p = gPanels[resourceId];
  p = Panel{};
  p.widget = w;
  p.handle = resourceId;
  p.parent = parent;
  p.designSize = w->size();
  QString cb = w->property("callback").toString();
  if (!cb.isEmpty()) {
    auto it = gPanelCallbacks.find(cb.toStdString());
    if (it != gPanelCallbacks.end()) p.callback = it->second;
  }
  // Pages are entered before the controls, because RegisterControl takes its owner's handle from
  // the map entry and an unset page would give handle 0.
  for (auto& pg : pages) {
    Panel& page = gPanels[pg.first->id];
    page = Panel{};
    page.widget = pg.second;
    page.handle = pg.first->id;
    page.parent = resourceId;
    page.isPage = true;
    page.tabCtrl = pg.first->tabCtrl;
    page.pageIndex = pg.first->pageIndex;
  }
  for (auto& f : found) RegisterControl(gPanels[f.def->panel], w, f.def->id, f.widget);
  PlaceTabCorners(w);
  // Anchors must exist before FitMinimumSize, which reads them. The parent is refitted because its
  // minimum size includes this child panel's position and minimum size.
  RecordAnchors(p);
  WatchPanel(p);
  FitMinimumSize(p);
  if (parentPanel) FitMinimumSize(*parentPanel);
  return resourceId;
}

int DiscardPanel(int panel) {
  Panel* p = FindPanel(panel);
  // A page goes only together with its panel.
  if (!p || p->isPage) return -1;
  // Children and pages go with their panel.
  std::vector<int> gone{panel};
  // The loop runs by index because push_back may reallocate the vector. Each pass adds the
  // children of a handle already collected, so grandchildren and their pages are gathered too.
  for (size_t i = 0; i < gone.size(); ++i)
    for (auto& [h, q] : gPanels)
      if (q.parent == gone[i] && std::find(gone.begin(), gone.end(), h) == gone.end())
        gone.push_back(h);
  // The widget pointer is read out first because p points into gPanels and dangles after the
  // erase.
  QWidget* w = p->widget;
  for (int h : gone) gPanels.erase(h);
  // Child panels and pages are Qt descendants of this widget, so this one delete destroys them
  // all.
  delete w;
  return 0;
}

bool PanelExists(int panel) {
  return FindPanel(panel) != nullptr;
}

int DisplayPanel(int panel) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  // A page is shown by its tab control, not by this call.
  if (p->isPage) return 0;
  FitMinimumSize(*p);
  p->widget->show();
  // Raising is skipped on the offscreen platform.
  if (p->widget->isWindow() && QGuiApplication::platformName() != "offscreen") p->widget->raise();
  return 0;
}

int HidePanel(int panel) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  if (!p->isPage) p->widget->hide();
  return 0;
}

int InstallPopup(int panel) {
  Panel* p = FindPanel(panel);
  // Only a window can be a popup. It blocks input to every other window until RemovePopup lifts
  // the modality.
  if (!p || !p->widget->isWindow()) return -1;
  p->widget->setWindowModality(Qt::ApplicationModal);
  // Centred over the window the user works in.
  if (QWidget* over = QApplication::activeWindow(); over && over != p->widget) {
    QRect g = p->widget->geometry();
    g.moveCenter(over->geometry().center());
    p->widget->setGeometry(g);
  }
  p->widget->show();
  p->widget->raise();
  p->widget->activateWindow();
  return 0;
}

int RemovePopup(int panel) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  p->widget->hide();
  p->widget->setWindowModality(Qt::NonModal);
  return 0;
}

namespace {
// A panel is never placed or sized beyond the desktop, or 4096 pixels on a
// smaller desktop: a settings file with values far outside any screen would
// otherwise ask for a window whose image cannot be held in memory, or
// overflow its geometry.
constexpr int kSmallestPanelLimit = 4096;

// Each dimension is the larger of 4096 and the available virtual desktop. Example: a 7680x2160
// desktop gives 7680x4096, and with no screen the invalid size gives 4096x4096.
QSize PanelLimit(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  QSize desktop = screen ? screen->availableVirtualGeometry().size() : QSize();
  return QSize(std::max(kSmallestPanelLimit, desktop.width()),
               std::max(kSmallestPanelLimit, desktop.height()));
}
// A position may lie as far to the left or above the origin as the limit is large.
int PanelCoordinate(int value, int limit) {
  return std::clamp(value, -limit, limit);
}
int PanelExtent(int value, int limit) {
  return std::clamp(value, 0, limit);
}
}  // namespace

int SetPanelAttribute(int panel, PanelAttr attr, int value) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  QWidget* w = p->widget;
  QRect g = w->geometry();
  switch (attr) {
    case ATTR_TOP:
    case ATTR_LEFT: {
      bool top = attr == ATTR_TOP;
      // The panel is centred in its screen's available area, in its parent's rectangle, or in
      // 1024x768 when neither exists. Example: an area 1920 wide starting at 0 and a panel 600
      // wide give left (1920 - 600) / 2 = 660.
      if (value == VAL_AUTO_CENTER) {
        QRect area = w->isWindow() && w->screen() ? w->screen()->availableGeometry()
                     : w->parentWidget()          ? w->parentWidget()->rect()
                                                  : QRect(0, 0, 1024, 768);
        value = top ? area.top() + (area.height() - g.height()) / 2
                    : area.left() + (area.width() - g.width()) / 2;
      }
      if (top)
        g.moveTop(PanelCoordinate(value, PanelLimit(w).height()));
      else
        g.moveLeft(PanelCoordinate(value, PanelLimit(w).width()));
      w->setGeometry(g);
      return 0;
    }
    case ATTR_WIDTH:
      // The width changes while the top-left corner stays in place; negative values become 0.
      g.setWidth(PanelExtent(value, PanelLimit(w).width()));
      w->setGeometry(g);
      return 0;
    case ATTR_HEIGHT:
      g.setHeight(PanelExtent(value, PanelLimit(w).height()));
      w->setGeometry(g);
      return 0;
    case ATTR_WINDOW_ZOOM: {
      // Any value other than maximize or minimize restores the normal state.
      Qt::WindowStates s = value == VAL_MAXIMIZE   ? Qt::WindowMaximized
                           : value == VAL_MINIMIZE ? Qt::WindowMinimized
                                                   : Qt::WindowNoState;
      w->setWindowState(s);
      return 0;
    }
    case ATTR_PANEL_VISIBLE:
      w->setVisible(value != 0);
      return 0;
    case ATTR_TITLE:
      // A title is set only through the string overload.
      return -1;
  }
  return -1;
}

int SetPanelAttribute(int panel, PanelAttr attr, const std::string& value) {
  Panel* p = FindPanel(panel);
  if (!p || attr != ATTR_TITLE) return -1;
  p->widget->setWindowTitle(QString::fromStdString(value));
  return 0;
}

int GetPanelAttribute(int panel, PanelAttr attr) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  QWidget* w = p->widget;
  switch (attr) {
    case ATTR_TOP:
      return w->geometry().top();
    case ATTR_LEFT:
      return w->geometry().left();
    case ATTR_WIDTH:
      return w->geometry().width();
    case ATTR_HEIGHT:
      return w->geometry().height();
    case ATTR_WINDOW_ZOOM: {
      Qt::WindowStates s = w->windowState();
      // When both flags are set, maximized is reported.
      return s & Qt::WindowMaximized ? VAL_MAXIMIZE : s & Qt::WindowMinimized ? VAL_MINIMIZE : 0;
    }
    case ATTR_PANEL_VISIBLE:
      return w->isVisible() ? 1 : 0;
    case ATTR_TITLE:
      return -1;
  }
  return -1;
}

int SetPanelPos(int panel, int top, int left) {
  // The top is set before the left, and a failure on top leaves the left unchanged.
  if (SetPanelAttribute(panel, ATTR_TOP, top) < 0) return -1;
  return SetPanelAttribute(panel, ATTR_LEFT, left);
}

// The arguments come as height and then width, and each is clamped like ATTR_HEIGHT and
// ATTR_WIDTH.
int SetPanelSize(int panel, int height, int width) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  QRect g = p->widget->geometry();
  QSize limit = PanelLimit(p->widget);
  g.setSize(QSize(PanelExtent(width, limit.width()), PanelExtent(height, limit.height())));
  p->widget->setGeometry(g);
  return 0;
}

std::string GetProjectDir() {
  if (!gProjectDir.empty()) return gProjectDir;
  return QCoreApplication::applicationDirPath().toStdString();
}

void SetProjectDir(const std::string& dir) {
  gProjectDir = dir;
}

// False for a directory as well as for a missing path.
bool FileExists(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).isFile();
}

void ResizeAnchors(Panel& p) {
  QSize now = p.widget->size();
  // The growth is measured from the design size, so repeated resizes do not accumulate. Example: a
  // panel designed 600 wide and now 800 gives dw 200, and a right-stretching widget 580 wide
  // becomes 780.
  int dw = now.width() - p.designSize.width();
  int dh = now.height() - p.designSize.height();
  // The panel's minimum size keeps every widget at least at its own minimum.
  for (auto& a : p.anchors) {
    if (!a.widget) continue;
    QRect g = a.design;
    if (a.stretchRight) g.setWidth(a.design.width() + dw);
    if (a.stretchBottom) g.setHeight(a.design.height() + dh);
    a.widget->setGeometry(g);
  }
  // Child panels fill the area from their place to the parent's edges.
  for (auto& [h, c] : gPanels) {
    // Pages are skipped because their tab control sizes them.
    if (c.parent != p.handle || c.isPage || !c.widget) continue;
    QRect g = c.widget->geometry();
    g.setWidth(now.width() - g.left());
    g.setHeight(now.height() - g.top());
    c.widget->setGeometry(g);
  }
}

// The minimum is the bounding extent of all visible direct children, worked out from their
// positions and sizes.
void FitMinimumSize(Panel& p) {
  QWidget* pw = p.widget;
  // A panel with a layout gets its minimum size from it.
  if (!pw || p.isPage || pw->layout()) return;
  QSize need(0, 0);
  auto include = [&need](QPoint at, QSize size, QSize gap) {
    need = need.expandedTo(
        QSize(at.x() + size.width() + gap.width(), at.y() + size.height() + gap.height()));
  };
  auto minimumOf = [](QWidget* w) {
    QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
    // Every tab shows, rather than a tab bar that scrolls.
    if (auto* tab = qobject_cast<QTabWidget*>(w)) m = m.expandedTo(tab->tabBar()->sizeHint());
    return m;
  };
  for (QObject* o : pw->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Windows and explicitly hidden widgets take no room.
    if (!w || w->isWindow() || ExplicitlyHidden(w)) continue;
    bool childPanel = false;
    for (auto& [h, c] : gPanels)
      childPanel = childPanel || (c.widget == w && c.parent == p.handle && !c.isPage);
    const Anchor* anchor = nullptr;
    for (const Anchor& a : p.anchors)
      if (a.widget == w) anchor = &a;
    if (childPanel) {
      include(w->pos(), minimumOf(w), QSize(0, 0));
    } else if (anchor) {
      // Grows with the panel, keeping its distance to the edges it follows.
      QRect d = anchor->design;
      // The gap keeps the design distance to a followed edge. Example: right() 589 in a 600-wide
      // design gives a gap of 10; with a minimum width of 200 at x 10, the required width is 10 +
      // 200 + 10 = 220.
      QSize gap(p.designSize.width() - d.right() - 1, p.designSize.height() - d.bottom() - 1);
      QSize size(anchor->stretchRight ? minimumOf(w).width() : d.width(),
                 anchor->stretchBottom ? minimumOf(w).height() : d.height());
      include(
          d.topLeft(), size,
          QSize(anchor->stretchRight ? gap.width() : 0, anchor->stretchBottom ? gap.height() : 0));
    } else {
      // Widgets that do not grow need their current size at their current place.
      include(w->pos(), w->size(), QSize(0, 0));
    }
  }
  pw->setMinimumSize(need);
}

}  // namespace ui
