#pragma once
// "Geração de cobrança" (and "Faturamento de serviço", its notes): the template of a charge typed once, the persons chosen by a register
// class and/or their numbers, and a final month; "Gerar" saves one charge per person and month
// (CobrancaEmLote.h) behind the progress window, which stays with its list.
#include "Repositorio/forms/janela/Janela.h"
#include "Sf/faturas/CobrancaEmLote.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TEvolucaoGeracaoCobranca;

class TGeracaoCobranca : public TJanela {
    Q_OBJECT
public:
    TGeracaoCobranca(QWidget *dono, bool direta, bool notas = false);
    // "Gerar": false when nothing ran (no one selected, or a field refused), the window open.
    bool btnAplicarClick();
    void btnIncluirClick();
    TEvolucaoGeracaoCobranca *Evolucao() const { return evolucao_; }
    // "Geração direta...": always the plain charge, never the class mode
    bool Direta() const { return direta_; }
    // The class mode (switch 9 or 10, not direct, not notes): "Turma" lists the active classes
    // and "Gerar" charges their students (GerarMensalidades).
    bool ModoTurma() const { return turma_; }
    // The chosen class's code and formula (0: none chosen).
    QString CodigoDaTurma() const;
    int FormulaDaTurma() const;
    // With switch 10, the chosen class and the formula box set the value, the enrolment, the cost
    // centre and the "Parâmetros" as the class's formula asks.
    void BuscarPrimeiroCadastro();
    // The company posts its documents' provisions (`CtbIntegradaFin` 'S' or 'O').
    bool ContabilidadeIntegrada() const;

    QLineEdit *edtCoddoc = nullptr, *edtOperacao = nullptr, *edtHistorico = nullptr, *edtFilial = nullptr, *edtLocal = nullptr,
              *edtContaCobranca = nullptr, *edtCategoria = nullptr, *edtCentroDeCusto = nullptr, *edtCobrancaCadastro = nullptr,
              *edtCodigoCobranca = nullptr;
    QDateEdit *edtDataemi = nullptr, *edtVencCobranca = nullptr, *edtMesfin = nullptr;
    QDoubleSpinBox *edtValorCobranca = nullptr;
    // "Faturamento de serviço": the note's service, quantity and price
    QLineEdit *edtServico = nullptr;
    QDoubleSpinBox *edtQuantidade = nullptr, *edtPreco = nullptr;
    QComboBox *edtClasse = nullptr;
    QCheckBox *cbxIgnorarClasse = nullptr, *cbxVerificarDuplicidade = nullptr, *cbxFixarEmissao = nullptr, *cbxFixarClassificacao = nullptr;
    QPushButton *btnAplicar = nullptr, *btnIncluir = nullptr, *btnCancelar = nullptr;

    // "Parâmetros" of the class charges (with switch 10, not direct): the scholarships'
    // categories, the monitor payment and the enrolment, each group kept in the options table
    // under its name, one "edit.Text=value" line per edit.
    QGroupBox *grpParametros = nullptr;
    QLineEdit *edtIncentivo = nullptr, *edtSeguro = nullptr, *edtDA = nullptr, *edtCreditoEducativo = nullptr, *edtBolsaFamilia = nullptr,
              *edtBolsaSindicato = nullptr, *edtBolsaEmpresa = nullptr, *edtBolsaConvenio = nullptr, *edtContraPartidaBC = nullptr;
    QLineEdit *edtContaMonitoria = nullptr, *edtHistoricoMonitoria = nullptr, *edtDocumentoMonitoria = nullptr, *edtOperacaoMonitoria = nullptr,
              *edtCategoriaMonitoria = nullptr;
    QLineEdit *edtContaMatricula = nullptr, *edtHistoricoMatricula = nullptr, *edtDocumentoMatricula = nullptr, *edtOperacaoMatricula = nullptr,
              *edtCategoriaMatricula = nullptr;
    bool ComParametros() const { return grpParametros != nullptr; }
    void LerOpcoesDaTurma();
    void GravarOpcoesDaTurma();
    // The groups as the class charges take them.
    sf::faturas::TOpcoesDaTurma OpcoesDaTurma() const;
    // The three groups: their options' names and their edits.
    struct TGrupoDeOpcoes {
        QString Identificador;
        QList<QLineEdit *> Edicoes;
    };
    QList<TGrupoDeOpcoes> GruposDeOpcoes() const;

protected:
    void FormCloseQuery(bool &podeFechar) override;

private:
    bool direta_, notas_, turma_ = false, comFormula_ = false;
    TEvolucaoGeracaoCobranca *evolucao_ = nullptr;
};

namespace sf::faturas {
// The run behind a new progress window (the notes' caption for notes), then its summary; the
// window stays with its list.
TEvolucaoGeracaoCobranca *GerarComEvolucao(bool notas, int maximo,
                                           const std::function<TResultadoDaCobranca(TAcompanhamentoDaCobranca &)> &gerar);
void AbrirGeracaoCobranca(bool direta);
// "Faturamento de serviço": the same service note to each customer, month by month.
void AbrirFaturamentoDeServico();
}
