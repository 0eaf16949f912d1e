#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "works/composicao/CustoUnitario.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TDBEdicaoPesquisa;
class TGradeEdicao;

// "CUSTO UNITÁRIO: Composição": the composition of one works row in four grids by the input's
// kind, with how its unit price is built (A + B, D = (A + B) / C, D + E + F, the LDI and the
// price). Inputs are chosen by code or description and their quantities typed; their values
// come from the works' prices, the labour calculation or the auxiliary composition, never typed.
// A sundry input that stands for a catalogue composition gets its auxiliary row, priced at
// factor 1, opened from its value. The crew's production is typed here and written at once.
class TEdicaoObraCustoUnitario : public QDialog {
    Q_OBJECT
public:
    TEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel);

    db::Dataset qryServico{QStringLiteral("qryServico")};
    struct Grupo {
        QString tipo;  // REF.TipoInsumo
        db::Dataset itens;
        db::DataSource fonte{&itens};
        db::Dataset insumos;  // the active inputs of the kind
        TGradeEdicao *grade = nullptr;
        TDBEdicaoPesquisa *cbxDescricao = nullptr, *cbxCodigo = nullptr;
        QLabel *lblRodape = nullptr;
    };
    Grupo equipamentos, maoDeObra, materiais, diversos;
    QDoubleSpinBox *edtProducao = nullptr;
    QLabel *lblDescricao = nullptr, *lblUnidade = nullptr, *lblAB = nullptr, *lblD = nullptr, *lblDireto = nullptr, *lblLDI = nullptr,
           *lblPreco = nullptr;
    QPushButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    TCustoUnitario Custo;
    bool Auxiliar = false, Editavel = true, Modificado = false;

    int Linha() const { return linha_; }
    void Calcular();
    void GravarProducao();
    // The composition of the auxiliary row below the current sundry item.
    void AbrirServicoAuxiliar();
    // The hourly wage of the current labour item, by its charges.
    void CalcularMaoDeObra();
    // "|<", "<", ">", ">|": the works' first, previous, next or last spreadsheet row.
    void Navegar(int passo);
    // Leaving a grid (and closing): a new row is posted when it names an input and dropped
    // otherwise; an edited row is posted.
    void SairDaGrade(Grupo &g);

protected:
    void done(int resultado) override;
    // Enter on a row's second cell with no input in its first leaves the grid for the next
    // control, as the operator does once the inputs are typed.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregar(int linha);
    void validarInsumo(Grupo &g, db::Field &campo);
    void aposGravar(Grupo &g);
    void antesDeExcluir(db::Dataset &d);
    int obra_ = 0;
    int linha_ = 0;
    bool gravandoAuxiliar_ = false;
};

// Opens the composition of a works row modally; true when something was changed.
bool AbrirEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel);
