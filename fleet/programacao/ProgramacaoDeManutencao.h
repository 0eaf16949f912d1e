#pragma once
// "Programação": the schedule maintenance and purchasing share, the open service orders and
// the undelivered requisitions of the view ProgMan side by side. Maintenance types its orders'
// dates and summary, purchasing the status of its requisitions; the grid keeps the rows in
// memory and each row posted writes its own order or requisition in one transaction.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVariant>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QLabel;
class TGradeEdicao;

namespace programacao {

// Who opens it: 1 maintenance (the orders' dates and summary), 2 purchasing (the requisitions'
// status), 9 both, 0 only to look.
enum TTipoDeProgramacao { Consulta = 0, Manutencao = 1, Compras = 2, Geral = 9 };

// "Itens" and "Subtipo (OS)" as their lists order them.
enum TItens { TodosComESemOS = 0, TodosComOS = 1, SoPreventivas = 2, SoCorretivas = 3 };
// "Selecionar período por".
enum TPeriodo { PorSolicitacao = 0, PorPrevisao = 1, PorEntrada = 2, PorSaida = 3, PorNecessidade = 4 };

struct TCriterios {
    int periodo = PorSolicitacao;
    QDate dataIni, dataFim;
    QString filial;
    int requisicao = 0;
    QString equipamento, setor;
    int itens = TodosComESemOS;
    QString subtipo;  // "Todos", "Regular", "Pré-uso"
};

// The search as statement lines and its bound values.
struct TConsulta {
    QStringList linhas;
    QList<QPair<QString, QVariant>> parametros;
};
TConsulta MontarConsulta(const TCriterios &criterios);

// The columns a kind may change (by field name); every other column is read only.
QStringList ColunasEditaveis(int tipo);
// Whether the kind writes the orders, and the requisitions.
bool GravaOS(int tipo);
bool GravaRequisicao(int tipo);

// The grid, its query and its writes.
class TProgramacaoDeManutencao : public QWidget {
    Q_OBJECT
public:
    explicit TProgramacaoDeManutencao(QWidget *dono = nullptr);

    void Pesquisar(const TCriterios &criterios, int tipo);
    // Whether the row holds the record the column is written to.
    bool CampoTemTabelaRelacionada(const QString &campo) const;

    db::Dataset qryProgramacao{QStringLiteral("qryProgramacao")};
    db::DataSource dtsProgramacao{&qryProgramacao};
    TGradeEdicao *grdProgramacao = nullptr;

    bool OSAlterada() const { return osAlterada_; }
    bool RequisicaoAlterada() const { return requisicaoAlterada_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Validar(db::Field &campo);
    void AntesDeGravar();
    void GravarOS();
    void GravarRequisicao();
    QColor CorDaCelula(db::Field *campo) const;

    int tipo_ = Consulta;
    bool osAlterada_ = false;
    bool requisicaoAlterada_ = false;
    // What this window last wrote of a record, so a second post of the row checks against
    // its own write and not against what was read.
    QHash<int, QVariantList> osGravadas_, requisicoesGravadas_;
};

class TProgramacao : public TJanela {
    Q_OBJECT
public:
    explicit TProgramacao(int tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TProgramacao() override;

    int Tipo() const { return tipo_; }
    bool AcessoLivre() const { return acessoLivre_; }
    TCriterios Criterios() const;
    // "Pesquisar": a restricted operator's branch must be one of the list.
    void Pesquisar();
    void AjustarItens();

    db::Dataset qryFiliais{QStringLiteral("qryFiliais")};
    db::Dataset qryEquipamentos{QStringLiteral("qryEquipamentos")};
    db::Dataset qrySetores{QStringLiteral("qrySetores")};

    QLineEdit *edtFilial = nullptr, *edtEquipamento = nullptr, *edtRequisicao = nullptr;
    QComboBox *cbxFilial = nullptr, *cbxEquipamento = nullptr, *cbxSetor = nullptr, *cbxItens = nullptr, *cbxSubtipo = nullptr,
              *cbxPeriodo = nullptr;
    QLabel *lblSetor = nullptr, *lblSubtipo = nullptr;
    QDateEdit *dtpDataIni = nullptr, *dtpDataFim = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnImprimir = nullptr, *btnFechar = nullptr;
    TProgramacaoDeManutencao *Programacao = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void GravarCriterios();
    void LerCriterios();
    int tipo_;
    bool acessoLivre_ = true;
    QStringList filiais_;
    std::unique_ptr<settings::FormStorage> criterios_;
};

void AbrirProgramacao(int tipo, std::unique_ptr<TSolicitante> solicitante = {});

}
