#pragma once
// "Ordem de Carregamento Intermunicipal: Edição" and its twin "Ordem de Carregamento Municipal:
// Edição": a loading order with its lines of service, one editor whose twins differ by a table
// (`TipoDaEdicaoDeOrdem`). The order's total is the sum of its lines, taken again at the save;
// an order already billed is neither changed nor deleted.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLineEdit;
class QTabWidget;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

namespace frete {

struct TipoDaEdicaoDeOrdem {
    const char *Nome, *Titulo;
    const char *Tabela, *Itens;
    bool TemDestino;            // the intermunicipal order's region, whose price fills a line
    const char *RotuloDoVinculo;
    int TamanhoDaIdentificacao;
};
const TipoDaEdicaoDeOrdem &EdicaoDeOrdemIntermunicipal();
const TipoDaEdicaoDeOrdem &EdicaoDeOrdemMunicipal();

// The billing document as the order shows it: the code (or "Sem vínculo"), the number right
// in ten places, ten blanks and the series, without the leading blanks.
QString TextoDoDocumentoVinculado(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc);

inline constexpr const char *OrdemSemValor = "Valor da ordem de carregamento deve ser maior que zero";
}

class TEdicaoOrdemCarregamento : public TEdicaoBase {
    Q_OBJECT
public:
    // modo 1: entry (no "Manutenção", no "Excluir"); 2: maintenance.
    TEdicaoOrdemCarregamento(const frete::TipoDaEdicaoDeOrdem &tipo, int modo, QWidget *dono = nullptr,
                             std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoOrdemCarregamento() override;

    const frete::TipoDaEdicaoDeOrdem &Tipo;
    const int Modo;
    db::Dataset qryOrdCrgIT{QStringLiteral("qryOrdCrgIT")};
    db::DataSource dtsOrdCrgIT{&qryOrdCrgIT};
    db::Dataset qryServicos{QStringLiteral("qryServicos")};
    // the intermunicipal twin's regions, by name
    db::Dataset qryRegioes{QStringLiteral("qryRegioes")};
    QTabWidget *pgcPrincipal = nullptr;
    TDBChave *edtNumord = nullptr;
    TDBDataHora *edtDataemi = nullptr;
    TDBEdicao *edtNumdoc = nullptr, *edtRota = nullptr, *edtRemetente = nullptr, *edtDestinatario = nullptr, *edtObservacoes = nullptr,
              *edtValor = nullptr;
    QLineEdit *edtVinculo = nullptr;
    TGradeEdicao *dbgItens = nullptr;
    // the region beside its code; the lines' service picked by name in the grid
    TDBEdicaoPesquisa *cbxRota = nullptr, *cbxIdent = nullptr, *cbxRemetente = nullptr, *cbxDestinatario = nullptr;
    TwwDBComboBox *cbxSitimp = nullptr;

    // The lines' sum, the total the screen shows.
    double SomaDasLinhas();

protected:
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AntesDeExcluirRegistro() override;

private:
    void ServicoEscolhido();
    void MostrarTotal(double total);
    void AtualizarVinculo();
    // the order as stored: refused while it carries a document
    void RecusarFaturada(const char *acao);
    // the stored lines' sum, and the value of the line being typed before it was
    double somaGuardada_ = 0, valorAntes_ = 0;
};

namespace frete {
void AbrirEdicaoOrdemCarregamentoIM(int modo, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoOrdemCarregamento(int modo, std::unique_ptr<TSolicitante> solicitante = {});
}
