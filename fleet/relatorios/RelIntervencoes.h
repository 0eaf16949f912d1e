#pragma once
// The corrective work realised in a period: the totals by subassembly type, by equipment, by
// operator and by service, and the listings of the realised items by equipment and by
// subassembly. One window class and one data form class; each member is a row of a table.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace intervencoes {

enum class Membro { TipoDeSubConjunto, Equipamento, Operador, Servico, RealizadaPorEquipamento, RealizadaPorSubConjunto };

// The condition `cbxTipo` adds: on the order's kind (typed by hand 'M', generated 'A'), on the
// item's kind ('C', 'P'), or none.
enum class CondicaoDoTipo { Nenhuma, TipoDaOS, TipoDoItem };

// A field the filter offers and the statement's column its conditions test.
struct TColunaDoFiltro {
    const char *rotulo, *coluna, *dicionario;
};

struct TDescricaoDoMembro {
    Membro membro;
    const char *nome, *titulo;
    // the statement with its "/*WHERE*/" mark
    const char *sql;
    // the joins the filter's columns come from, for the field list (the totals; the listings
    // offer the columns of their own statement)
    const char *origem;
    CondicaoDoTipo condicao;
    const char *colunaDoTipo;
    bool tipoVisivel, tipoGuardado;
    bool listagem; // the mark after the outer select: " where " instead of " and "
    std::vector<TColunaDoFiltro> filtro;
};

const TDescricaoDoMembro &DescricaoDoMembro(Membro m);

// The order of the two listings: the caption of `rgpOrdem` and the line each listing appends.
struct TOrdemDaListagem {
    const char *titulo, *porEquipamento, *porSubConjunto;
};
extern const TOrdemDaListagem kOrdensDasListagens[5];

}

class TRelIntervencaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelIntervencaoVisualizacao(intervencoes::Membro membro, QWidget *dono = nullptr);
    db::Dataset Intervencoes{QStringLiteral("Intervencoes")};
};

class TRelIntervencao : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelIntervencao(intervencoes::Membro membro, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const intervencoes::TDescricaoDoMembro &Descricao;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QComboBox *cbxTipo = nullptr;
    QLabel *lblTipo = nullptr;
    QComboBox *rgpOrdem = nullptr; // the listings only

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AplicarOrdem() override;
    void PassarParametros() override;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelIntervencaoPorTipoDeSubConjunto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelIntervencaoPorEquipamento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelIntervencaoPorOperador(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelIntervencaoPorServico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelIntervencaoRealizadaPorEquipamento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelIntervencaoRealizadaPorSubConjunto(std::unique_ptr<TSolicitante> solicitante = {});
