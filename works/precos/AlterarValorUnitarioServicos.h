#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// "Participação do insumo ... em ...": every item of one input in the works, auxiliary levels
// included, each with its spreadsheet row and the auxiliary rows between them. In its removal
// and substitution modes its button takes the input out of, or replaces it in, all of them.
class TAlterarValorUnitarioServicos : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Ver, Excluir, Substituir };
    TAlterarValorUnitarioServicos(QWidget *dono, int insumo, int obra, Modo modo = Modo::Ver);

    enum Coluna { Codigo, Descricao, Unidade, QtdeDoServico, Auxiliar, QtdeDoInsumo, ValorUnitario };
    // "Excluir" / "Substituir": asks, then writes in one transaction and closes with OK.
    void btnExcluirClick();

    int Insumo = 0, Obra = 0;
    Modo ModoDaJanela = Modo::Ver;
    QTableWidget *grdServicos = nullptr;
    QWidget *pnlBotoes = nullptr;
    QPushButton *btnExcluir = nullptr;
    // The replacement: its number typed, or picked by its description.
    QLineEdit *edtSubstituto = nullptr;
    QComboBox *cbxSubstituto = nullptr;

private:
    void carregarParticipacao();
    void carregarSubstitutos();
};

// True when the window closed with OK (the input removed or replaced).
bool AbrirAlterarValorUnitarioServicos(int insumo, int obra, bool excluir = false, bool substituir = false);
