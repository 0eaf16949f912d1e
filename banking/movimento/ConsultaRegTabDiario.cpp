/*
 * Rebuilds the history of one bank entry from its log rows in RegTab and shows it as a tree of
 * changes. HistoricoDoLancamento reads the log rows first and the entry's current row second,
 * hands both to registro::Eventos and turns the events it gets back into TAlteracaoDoLancamento
 * records. Pesquisar, run by the button or by Enter in the number field, empties the tree and adds
 * a node per record, with the field rows supplied by a callback.
 */
#include "banking/movimento/ConsultaRegTabDiario.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

std::vector<TAlteracaoDoLancamento> HistoricoDoLancamento(int numlan)
{
    std::vector<registro::TLinha> linhas;
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        // Indice is a constant 0 because a single table is read here, and the lookup given to
        // registro::Eventos ignores its index argument for the same reason. arg() inserts the
        // column list alone; the entry number is bound as a parameter.
        q.setSql(QStringLiteral("select 0 as Indice, %1 from RegTab r where r.Tabela = 'DIARIO' and r.idTabela = :NUMINT")
                     .arg(registro::ColunasDoRegistro()));
        q.paramByName(QStringLiteral("NUMINT")).setValue(numlan);
        q.open();
        registro::LerLinhas(q, linhas);
    }
    // the entry as it stands: its columns are read by name from the row, never put into a statement
    std::map<qint64, std::map<QString, QVariant>> atual;
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select * from DIARIO where NUMLAN = :NUMLAN"));
        q.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
        q.open();
        registro::LerValoresAtuais(q, QStringLiteral("NUMLAN"), atual);
    }
    std::vector<TAlteracaoDoLancamento> r;
    for (registro::TEvento &e : registro::Eventos(std::move(linhas), [&atual](int, qint64 id) -> const std::map<QString, QVariant> * {
             // A deleted entry has no row in DIARIO, so the lookup answers null. Otherwise the
             // pointer refers into atual, which has to stay alive and unchanged while Eventos
             // runs.
             const auto linha = atual.find(id);
             return linha == atual.end() ? nullptr : &linha->second;
         })) {
        TAlteracaoDoLancamento a;
        a.Data = e.Data;
        // The strings and the field list can be moved out because the events are dropped after
        // this loop.
        a.Operador = std::move(e.Operador);
        a.Operacao = std::move(e.Operacao);
        a.Lancamento = numlan;
        a.Campos = std::move(e.Campos);
        r.push_back(std::move(a));
    }
    return r;
}

TConsultaRegTabDiario::TConsultaRegTabDiario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaRegTabDiario"));
    setWindowTitle(QString::fromUtf8("Histórico de um registro do movimento bancário"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtLancamento = new QLineEdit(this);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    auto *rotulo = new QLabel(QString::fromUtf8("Lançamento:"), this);
    rotulo->setBuddy(edtLancamento);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtLancamento);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    grdRegistros = new TArvoreDoRegistro(this, {QStringLiteral("Data"), QStringLiteral("Operador"), QString::fromUtf8("Operação"),
                                                 QString::fromUtf8("Lançamento")},
                                         {QStringLiteral("Campo"), QStringLiteral("Valor anterior"), QStringLiteral("Valor novo")});
    grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    layout->addWidget(grdRegistros);
    connect(btnPesquisar, &QPushButton::clicked, this, &TConsultaRegTabDiario::Pesquisar);
    connect(edtLancamento, &QLineEdit::returnPressed, this, &TConsultaRegTabDiario::Pesquisar);
    Memoria.addText(QStringLiteral("edtLancamento.Text"), [this] { return edtLancamento->text(); },
                    [this](const QString &v) { edtLancamento->setText(v); });
}

void TConsultaRegTabDiario::Pesquisar()
{
    // Emptied before the query runs, so a search that fails does not leave another entry's changes
    // on screen.
    grdRegistros->Limpar();
    // toInt gives 0 for blank text or for something like "12a", and the search then runs for entry
    // 0.
    for (const TAlteracaoDoLancamento &a : HistoricoDoLancamento(edtLancamento->text().trimmed().toInt()))
        grdRegistros->AdicionarEvento({a.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), a.Operador, a.Operacao, QString::number(a.Lancamento)},
                                      [campos = a.Campos] {
                                          // The callback holds its own copy of the fields: the
                                          // record belongs to a vector that is gone when the loop
                                          // ends, and a reference to it would dangle if the tree
                                          // asked for the rows later.
                                          std::vector<QStringList> r;
                                          for (const registro::TCampo &c : campos)
                                              r.push_back({c.Campo, c.ValorAnterior, c.ValorNovo});
                                          return r;
                                      });
}

void AbrirConsultaRegTabDiario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsultaRegTabDiario(ui::mainWindow(), std::move(solicitante)));
}
