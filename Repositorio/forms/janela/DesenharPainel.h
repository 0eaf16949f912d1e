#pragma once
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <QStringList>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class QPushButton;
class QScrollArea;
class QSplitter;
class QWidget;
namespace db {
class Connection;
}
namespace settings {
class RegistryStorage;
}
namespace ui {
class InspectorGrid;
}
class TSuperficieDeDesenho;

// The redesign text of a panel: a comma list of "[name]" headers, each selecting the child
// of that exact name, followed by "Property=value" lines for it, in the names and values of
// the designer's inspector.
//
// "Painel: Desenhar": the panel's controls copied onto a design surface, where they are
// selected, moved and resized with the mouse (or the arrows; Shift+arrows resize), and the
// inspector on the left, which shows and edits the designer's properties of the one copy
// selected. The copies show the real controls' look but are bound to no data. Nothing touches
// the real panel: OK closes, and the caller builds the text from the surface.
class TDesenharPainel : public QDialog {
    Q_OBJECT
public:
    // Raises "Painel '<nome>' não pode ser redesenhado" when a control of the panel is of a
    // class the designer does not take.
    TDesenharPainel(QWidget *painel, QWidget *dono);
    ~TDesenharPainel() override;

    // The surface's text for the real panel.
    QString MontarTextoDeRedesenho() const;
    // A new control of the class of `real` on `pai`, by its class name, with what the designer
    // shows of it copied; null for a class the designer does not take.
    static QWidget *CopiarControle(const QWidget *real, QWidget *pai);

    // The copies, in the panel's control order; the selected ones.
    QList<QWidget *> Copias() const;
    QList<QWidget *> Selecionados() const;
    void Selecionar(const QList<QWidget *> &copias);
    // Moves or resizes the selected copies by the steps given, as a drag does.
    void Mover(QPoint passo);
    void Redimensionar(QSize passo);

    ui::InspectorGrid *Inspetor = nullptr;
    QSplitter *Divisor = nullptr;
    QScrollArea *AreaDeDesenho = nullptr;
    QWidget *pnlDesenho = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

    // Asks first while there are changes.
    void done(int resultado) override;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    friend class TSuperficieDeDesenho;
    void MostrarNoInspetor();
    void AtualizarItemDoInspetor(int item);
    void AoMudarLinha(int linha);
    void Alterou();
    // Whether the window may close with this result; asks while there are changes.
    bool PodeFechar(int &resultado);

    QPointer<QWidget> painel_;
    QList<QPointer<QWidget>> selecionados_;
    TSuperficieDeDesenho *superficie_ = nullptr;
    std::shared_ptr<settings::RegistryStorage> registro_;
    bool mostrando_ = false;
    // The inspector's items left open ("Anchors", "Constraints"), kept from one copy to the next.
    QStringList itensAbertos_;
    bool respondido_ = false;

public:
    // One property line for one control. Names and class names are compared exactly; a name
    // the control's class does not take is ignored. Integers that do not read raise
    // ui::PropertyValueError; of booleans only "true" is true.
    static void AplicarPropriedades(QWidget *controle, const QString &propriedade, const QString &valor);

    // The text of the copies on the design surface that have a child of the same name in the
    // real panel; the copies stand unscrolled.
    static QString MontarTextoDeRedesenho(const QWidget *superficie, const QWidget *painel);
};

// Whether the designer handles the control's class, and a panel whose every child it handles.
bool ClasseRedesenhavel(const QWidget *controle);
bool PainelPodeSerRedesenhado(const QWidget *painel);

// The text of all the container's children, their positions as if it were not scrolled.
QString ObterFonteDeRedesenho(const QWidget *conteiner);

// Applies a text to the container's children; a scroll box is first scrolled to its origin.
// A bad value stops at its line with ui::PropertyValueError, the lines before it applied.
void AplicarRedesenho(QWidget *conteiner, const QString &texto);
// The designer's and the runtime's name for the same reader.
inline void AplicarTextoDeRedesenho(QWidget *painel, const QString &texto)
{
    AplicarRedesenho(painel, texto);
}

// Why a redesign text cannot be stored: the first integer line whose value does not read;
// empty when every line reads.
QString RecusaDoTextoDeRedesenho(const QString &texto);

// The container's named visible children take the tab order of their places, top to bottom
// and then left to right, and so do the children of each of them; the first key edit then
// comes first. A grid keeps its own.
void OrdenarTabulacao(QWidget *conteiner);

// The stored redesign of a panel of a routine: Fonte, or Parametros when Fonte is blank;
// empty when there is no row.
QString LerRedesenhoGravado(db::Connection &conexao, int idPrgAgr, const QString &painel);
// Replaces the panel's stored text, adding the row when it has none.
void GravarRedesenho(db::Connection &conexao, int idPrgAgr, const QString &painel, const QString &texto);
