#pragma once
// "Lançamento Bancário": the bank movement in a lookup list, and below the current entry its
// data, categories, the documents it settled, the receivables it discounted, the other entries
// of its cheque group and its journal lines. Only the detail of the page shown is open, so a
// move along the list reads one detail at most. Nothing is written.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <vector>

class QGroupBox;
class QLabel;
class QTabWidget;

class TLancamentoBancarioConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TLancamentoBancarioConsulta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TLancamentoBancarioConsulta() override;

    void pgcPaginasChange();
    // The mark and the transfer text of the current entry, when it is another one.
    void AtualizarRegistro();

    db::Dataset &qryDiario;
    db::Dataset qryCategoria{QStringLiteral("qryCategoria")};
    db::Dataset qryDocs{QStringLiteral("qryDocs")};
    db::Dataset qryDescontos{QStringLiteral("qryDescontos")};
    db::Dataset qryAgrupamento{QStringLiteral("qryAgrupamento")};
    db::Dataset qryLcba2{QStringLiteral("qryLcba2")};

    QTabWidget *pgcPaginas = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsClassificacao = nullptr, *tbsQuitadas = nullptr, *tbsDescontadas = nullptr,
            *tbsAgrupamento = nullptr, *tbsContabilizacao = nullptr;
    QGroupBox *grpCompensacao = nullptr;
    QLabel *lblTransferencia = nullptr;
    QLabel *lblTicado = nullptr;

private:
    struct Detalhe {
        db::Dataset *dataset;
        QWidget *pagina;
        ui::DatasetGrid *grade;
        QLabel *vazio;
    };
    void Grade(QWidget *pagina, const char *nome, db::Dataset &d, const QString &sql, const QStringList &colunas, const char *vazio);
    std::vector<std::unique_ptr<db::DataSource>> fontes_;
    std::vector<Detalhe> detalhes_;
    int ultimo_ = -1;
};

void AbrirLancamentoBancarioConsulta(std::unique_ptr<TSolicitante> solicitante = {});
