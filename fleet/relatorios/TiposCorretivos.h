#pragma once
// The kinds of corrective order a report counts: "Normal" (items neither in a compartment nor
// in a subassembly), "Compartimento" and "Subconjunto", with their sub-options. One routine for
// every corrective report, so they all read the boxes the same way.
#include <QString>

class QCheckBox;
class QGroupBox;
class QWidget;

struct TTiposCorretivos {
    bool Normal = false, Preuso = false, Impeditivas = false;
    bool Compartimento = false, Preditivas = false;
    bool Subconjunto = false;

    bool AlgumTipo() const { return Normal || Compartimento || Subconjunto; }
    // "(a or b ...)" over the columns Tipo, Subtipo and Impeditivo; empty when no kind is ticked.
    // Constants only: nothing typed reaches the text. `coluna` names the kind column of
    // statements whose `Tipo` is something else.
    QString Condicao(const QString &coluna = QStringLiteral("Tipo")) const;
    // "OS corretivas" and the qualifiers of the ticked kinds. The intervention reports' form:
    // an impeditive pre-use order is named only " impeditivas" (it replaces the qualifiers
    // before it), and a pre-use with nothing before is " OS de pré-uso".
    enum class FormaDoTitulo { Totais, Intervencoes };
    QString Titulo(FormaDoTitulo forma = FormaDoTitulo::Totais) const;
    // The kinds the boxes tick; a sub-option counts only under its own ticked kind.
    static TTiposCorretivos DasCaixas(const QCheckBox *normal, const QCheckBox *preuso, const QCheckBox *impeditivas,
                                      const QCheckBox *compartimento, const QCheckBox *preditivas, const QCheckBox *subconjunto);
};

// The "Tipo de OS" boxes with their enabling: "OS Preditivas" only under "Compartimento",
// "OS de Pré-uso" only under "Normal", "OS Impeditivas" only under "OS de Pré-uso"; unticking a
// box unticks what hangs from it.
struct TCaixasDosTiposCorretivos {
    QGroupBox *Grupo = nullptr;
    QCheckBox *cbxNormal = nullptr, *cbxPreuso = nullptr, *cbxImpeditivas = nullptr;
    QCheckBox *cbxCompartimento = nullptr, *cbxPreditivas = nullptr, *cbxSubconjunto = nullptr;

    void Montar(QWidget *pai);
    TTiposCorretivos Tipos() const;
};
