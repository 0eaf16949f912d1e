#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class QPlainTextEdit;
class TChaveDeTexto;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBListaDeValores;

// A training class by its code (typing a stored code brings its class up): its area of specialisation among the active ones, its fees
// and the formula the batch charges read.
class TEdicaoTurma : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoTurma(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // Reads the active areas again and reloads the selector's list (also done each time the
    // list drops down).
    void CarregarAreas();

    QLabel *lblCodigo = nullptr;
    TChaveDeTexto *edtCodigo = nullptr;
    QLabel *lblDescricao = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    QLabel *lblArea = nullptr;
    TDBEdicao *edtArea = nullptr;
    TDBEdicaoPesquisa *cbxArea = nullptr;
    TDBCaixaMarcacao *chkStatus = nullptr;
    QLabel *lblPorcentualDoIncentivo = nullptr;
    TDBEdicao *edtPorcentualDoIncentivo = nullptr;
    QLabel *lblValorHoraAula = nullptr;
    TDBEdicao *edtValorHoraAula = nullptr;
    QLabel *lblFormulaDeCalculo = nullptr;
    TDBListaDeValores *cbxFormulaDeCalculo = nullptr;
    QLabel *lblPorcentualSeguro = nullptr;
    TDBEdicao *edtPorcentualSeguro = nullptr;
    QLabel *lblValorDA = nullptr;
    TDBEdicao *edtValorDA = nullptr;
    QLabel *lblObservacao = nullptr;
    QPlainTextEdit *memObservacao = nullptr;

    db::Dataset qryEspecializacao{QStringLiteral("qryEspecializacao")};
};

void AbrirEdicaoTurma(std::unique_ptr<TSolicitante> solicitante = {});

// The active areas for the class's area selector, by description.
inline const QString ConsultaDasAreasAtivas =
    QStringLiteral("select Descrição, Código from Especialização where Status='A' order by Descrição");
