/*
 * Walks the controls inside a widget once, at construction, into a tree, and fills the inspector
 * from whichever node becomes current. The tree is a snapshot: controls created later do not
 * appear, and a destroyed one leaves its node behind with a guarded pointer that reads null. The
 * placement is restored when the program shows the window and saved when it closes, through the
 * registry storage set up in the constructor.
 */
#include "Repositorio/forms/janela/ComponentesDoWinControl.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Properties.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>

TComponentesDoWinControl::TComponentesDoWinControl(QWidget *dono, QWidget *controle)
    : QWidget(dono, Qt::Window), Posicionamento(this, Memoria)
{
    ui::setOwner(this, dono);
    setObjectName(QStringLiteral("ComponentesDoWinControl"));
    setWindowTitle(QStringLiteral("Componentes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 420);

    tvwComponentes = new QTreeWidget(this);
    tvwComponentes->setObjectName(QStringLiteral("tvwComponentes"));
    tvwComponentes->setHeaderHidden(true);
    Inspetor = new ui::InspectorGrid(this);
    Inspetor->setObjectName(QStringLiteral("Inspetor"));
    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Splitter1"));
    Divisor->addWidget(Inspetor);
    Divisor->addWidget(tvwComponentes);
    Divisor->setStretchFactor(1, 1);
    // The two widths add up to the 560 of the window; when it grows, the stretch factor gives the
    // extra to the tree.
    Divisor->setSizes({220, 340});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Divisor);

    if (controle)
        Acrescentar(nullptr, controle);
    tvwComponentes->expandAll();
    // Connected after the tree is filled, so adding nodes never fills the inspector.
    connect(tvwComponentes, &QTreeWidget::currentItemChanged, this, [this] { MostrarNoInspetor(); });

    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.addInteger(QStringLiteral("Inspetor.Width"), [this] { return Inspetor->width(); },
                       [this](int largura) {
                           // A stored width of zero or less is ignored. With a splitter of 560 and
                           // a handle of 5, a stored 200 gives 200 and 355; the tree always asks
                           // for at least 1.
                           if (largura > 0)
                               Divisor->setSizes({largura, qMax(1, Divisor->width() - largura - Divisor->handleWidth())});
                       });
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };
}

TComponentesDoWinControl::~TComponentesDoWinControl() = default;

// Goes depth first; a null `pai` makes top-level nodes, and the recursion enters windowed controls
// only.
void TComponentesDoWinControl::Acrescentar(QTreeWidgetItem *pai, QWidget *conteiner)
{
    for (QWidget *filho : ui::controls(conteiner)) {
        const QString classe = QStringLiteral("[") + ui::vclClassName(filho) + u']';
        // Qt names its internal widgets with "qt_", so such a control is listed as unnamed.
        const QString nome = filho->objectName().startsWith(u"qt_") ? QString() : filho->objectName();
        const QString texto = nome.isEmpty() ? classe : nome + u' ' + classe;
        auto *no = pai ? new QTreeWidgetItem(pai, {texto}) : new QTreeWidgetItem(tvwComponentes, {texto});
        controles_.insert(no, filho);
        if (ui::isWindowedControl(filho))
            Acrescentar(no, filho);
    }
}

QWidget *TComponentesDoWinControl::ControleDoNo(QTreeWidgetItem *no) const
{
    // A node that is not in the hash, null included, yields an empty pointer and so null.
    return controles_.value(no).data();
}

void TComponentesDoWinControl::MostrarNoInspetor()
{
    Inspetor->clear();
    QWidget *controle = ControleDoNo(tvwComponentes->currentItem());
    if (!controle)
        return;
    for (const QString &nome : ui::propertyNames(controle)) {
        ui::InspectorLine &linha = Inspetor->addLine();
        linha.setCaption(nome);
        linha.setName(nome);
        linha.setText(ui::readProperty(controle, nome).value_or(QString()));
        linha.setReadOnly(true);
    }
}

void TComponentesDoWinControl::closeEvent(QCloseEvent *evento)
{
    // A close that arrives while the window is hidden leaves the stored placement as it was.
    if (isVisible())
        Posicionamento.save();
    QWidget::closeEvent(evento);
}

void TComponentesDoWinControl::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Spontaneous shows come from the window system, such as after minimising; restoring then
    // would undo a move the user made.
    if (!evento->spontaneous())
        Posicionamento.restore();
}

void ConsultarEstrutura(QWidget *dono, QWidget *controle)
{
    MostrarForm(new TComponentesDoWinControl(dono, controle));
}
