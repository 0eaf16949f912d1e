#pragma once
// The corrective interventions, service by service ("Relatorio de Intervenções Corretivas"), and
// the corrective orders' services equipment by equipment ("Relatório de OSC por Equipamento").
#include "fleet/relatorios/RelatorioDeOS.h"
#include "fleet/relatorios/TiposCorretivos.h"

class QDateEdit;

namespace corretivas {
// "Todas", "Pendentes", "Realizadas" of `edtImprimir`.
extern const char *const kSituacoes[3];
// The options that lead to the statement's marks.
struct TMarcas {
    QString filial, local, grupo;
    TTiposCorretivos tipos;
};
}

class TRelatorioIntervencoesCorretivasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioIntervencoesCorretivasVisualizacao(QWidget *dono = nullptr);
    db::Dataset IntervencaoCorretiva{QStringLiteral("IntervencaoCorretiva")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
};

class TRelatorioIntervencoesCorretivas : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioIntervencoesCorretivas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The statement with its marks: "/*filial*/", "/*local*/", "/*grupo*/" in each of the three
    // branches, "/*tipos*/" after the item type and "/*WHERE*/" after the outer select.
    static QString Sql();
    // The statement with the branch, place, group and kind conditions at their marks, the codes
    // as the parameters :Filial, :Local and :Grupo.
    static QString SqlComMarcas(const corretivas::TMarcas &m);

    TCodigoEDescricao Filial, Local, Grupo;
    QLineEdit *&edtFilial = Filial.Codigo;
    QLineEdit *&edtLocal = Local.Codigo;
    QLineEdit *&edtGrupo = Grupo.Codigo;
    QComboBox *edtImprimir = nullptr;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    TCaixasDosTiposCorretivos Tipos;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString ObterTitulo() const;
    QString ObterFiltro() const;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

class TRelatorioConsultaOSCPorEquipamentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioConsultaOSCPorEquipamentoVisualizacao(QWidget *dono = nullptr);
    db::Dataset qryOS{QStringLiteral("qryOS")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
};

class TRelatorioConsultaOSCPorEquipamento : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioConsultaOSCPorEquipamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The statement with its marks "/*situacao*/", "/*grupo*/", "/*equipamento*/" and "/*tipos*/".
    static QString Sql();

    TCodigoEDescricao Filial, Grupo, Equipamento;
    QLineEdit *&edtFilial = Filial.Codigo;
    QLineEdit *&edtGrupo = Grupo.Codigo;
    QLineEdit *&edtEquipamento = Equipamento.Codigo;
    QComboBox *edtImprimir = nullptr;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    TCaixasDosTiposCorretivos Tipos;

    // The equipment list follows the branch and the group; a typed code it lacks is cleared.
    void AtualizarControles() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void PassarParametros() override;
    QString ObterTitulo() const;
    QString ObterFiltro() const;

private:
    bool atualizando_ = false;
};

void AbrirRelatorioIntervencoesCorretivas(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConsultaOSCPorEquipamento(std::unique_ptr<TSolicitante> solicitante = {});
