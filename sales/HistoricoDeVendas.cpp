/*
 * Rebuilds the change history of a quote or a sales order from the log table RegTab and shows it
 * in a search window. A menu action opens the window, whose search hands the typed number and the
 * window's table list to HistoricoDoDocumento. That function reads the log in one union query,
 * lets registro::Eventos turn the rows into events, and supplies the current row values on
 * request. A table's position in its list ties the steps together: it is selected as Indice,
 * numbers the statement's parameters and is used as e.Tabela to find the name again, so one call
 * must work with one unchanged list.
 */
#include "sales/HistoricoDeVendas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace sales {

// The entry with a null Documento is the document's own table, matched by its key; the others are
// matched through the named column. The list is a function static because the window keeps a
// reference to it. Accented names are narrow strings, which is why their uses go through
// QString::fromUtf8.
const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoOrcamento()
{
    static const std::vector<TTabelaDoHistorico> t = {
        {"Orçamento", "NUMORC", nullptr},         {"Orçamentoit", "Id_item", "NUMORC"}, {"OrçamentoVC", "ID_vc", "NUMORC"},
        {"ORCAM", "ID", "NUMORC"},                {"OrçamentoVnd", "Id_item", "NUMORC"},
    };
    return t;
}

// Both the log query and the reading of current values are built from this list, so a detail table
// added here is followed by both. Its Chave must be the column whose value RegTab keeps in
// idTabela, or the rows will not match.
const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoPedVenda()
{
    static const std::vector<TTabelaDoHistorico> t = {
        {"PEDVENDA", "NUMPED", nullptr},      {"PEDVENDAIT", "Id_item", "NUMPED"}, {"PEDVENDACC", "id_cc", "NUMPED"},
        {"PEDVENDAVC", "Id_vc", "NUMPED"},    {"PedVendaVnd", "Id_item", "NUMPED"},
    };
    return t;
}

}

namespace {

// The log rows of the document's tables in one statement: the document's own row, and for each
// detail table the rows it has now together with those the log shows deleted from it. Names
// come from the table of the history, never from input; values are bound.
void LerRegistrosDoDocumento(const std::vector<sales::TTabelaDoHistorico> &tabelas, int documento, std::vector<registro::TLinha> &linhas)
{
    db::Dataset q(QStringLiteral("qryRegistros"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    QStringList partes;
    // One select per table, with the index as suffix of its parameters. For the quote, i = 1 is
    // Orçamentoit, which gets TABELA1, DOCUMENTO1, APAGADO1, CAMPO1 and VALOR1.
    for (int i = 0; i < int(tabelas.size()); ++i) {
        const sales::TTabelaDoHistorico &t = tabelas[size_t(i)];
        QString parte = QStringLiteral("select %1 as Indice, %2 from RegTab r where r.Tabela = :TABELA%1 and ").arg(i).arg(registro::ColunasDoRegistro());
        // A deleted detail row is no longer in its table, so the first half of the union cannot
        // find it. The second half takes its id from the log: a 'D' row whose Campo is the
        // document column and whose ValorEmString is this document's number. The outer select then
        // brings the whole log of that id, not just the deletion.
        if (!t.Documento)
            parte += QStringLiteral("r.idTabela = :DOCUMENTO%1").arg(i);
        else
            parte += QStringLiteral("r.idTabela in (select %2 from %3 where %4 = :DOCUMENTO%1 "
                                    "union select d.idTabela from RegTab d where d.Tabela = :APAGADO%1 and d.Operacao = 'D' "
                                    "and d.Campo = :CAMPO%1 and d.ValorEmString = :VALOR%1)")
                         .arg(QString::number(i), QuotarIdentificador(QString::fromUtf8(t.Chave)),
                              QuotarIdentificador(QString::fromUtf8(t.Tabela)), QuotarIdentificador(QString::fromUtf8(t.Documento)));
        partes << parte;
    }
    // put in order by the events' reading, by the second and then the ID
    q.setSql(partes.join(QStringLiteral(" union all ")));
    // Must follow the same indexes as the loop that built the text. The document's own table has
    // only TABELA and DOCUMENTO in its select, so the other three are bound only for detail
    // tables.
    for (int i = 0; i < int(tabelas.size()); ++i) {
        const sales::TTabelaDoHistorico &t = tabelas[size_t(i)];
        q.paramByName(QStringLiteral("TABELA%1").arg(i)).setValue(QString::fromUtf8(t.Tabela));
        q.paramByName(QStringLiteral("DOCUMENTO%1").arg(i)).setValue(documento);
        if (t.Documento) {
            q.paramByName(QStringLiteral("APAGADO%1").arg(i)).setValue(QString::fromUtf8(t.Tabela));
            q.paramByName(QStringLiteral("CAMPO%1").arg(i)).setValue(QString::fromUtf8(t.Documento));
            // Bound as text because it is compared with ValorEmString, while DOCUMENTO above is
            // compared with the real column and goes as a number.
            q.paramByName(QStringLiteral("VALOR%1").arg(i)).setValue(QString::number(documento));
        }
    }
    q.open();
    registro::LerLinhas(q, linhas);
}

// The rows of one table as they stand now, by key: the document's own row or its detail rows;
// their columns are taken by name from the rows, never put into a statement.
void LerValoresAtuais(const sales::TTabelaDoHistorico &t, int documento, std::map<qint64, std::map<QString, QVariant>> &valores)
{
    db::Dataset q(QStringLiteral("qryValorAtual"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    // For the document's own table the key is itself the document number, so Chave stands in for
    // the null Documento.
    q.setSql(QStringLiteral("select * from %1 where %2 = :DOCUMENTO")
                 .arg(QuotarIdentificador(QString::fromUtf8(t.Tabela)),
                      QuotarIdentificador(QString::fromUtf8(t.Documento ? t.Documento : t.Chave))));
    q.paramByName(QStringLiteral("DOCUMENTO")).setValue(documento);
    q.open();
    // Indexed by Chave, the same id the log rows carry in idTabela, so that a log row can be
    // matched to its current row.
    registro::LerValoresAtuais(q, QString::fromUtf8(t.Chave), valores);
}

}

namespace sales {

// The result keeps the order registro::Eventos gives. Each event's table index is turned back into
// a table name, and the document number is repeated on every event, detail rows included.
std::vector<TEventoDoHistorico> HistoricoDoDocumento(const std::vector<TTabelaDoHistorico> &tabelas, int documento)
{
    std::vector<registro::TLinha> linhas;
    LerRegistrosDoDocumento(tabelas, documento, linhas);
    // the current rows of each table the log names, read once
    std::map<int, std::map<qint64, std::map<QString, QVariant>>> atuais;
    // Reads a table the first time an id of it is asked for. The entry is put in the map before
    // reading, so a table without rows for this document is still queried only once. Null means
    // that the row no longer exists under this document. The returned pointers stay valid while
    // other tables are loaded, since inserting into a std::map does not move its elements.
    const auto atual = [&](int tabela, qint64 id) -> const std::map<QString, QVariant> * {
        auto t = atuais.find(tabela);
        if (t == atuais.end()) {
            t = atuais.emplace(tabela, std::map<qint64, std::map<QString, QVariant>>()).first;
            LerValoresAtuais(tabelas[size_t(tabela)], documento, t->second);
        }
        const auto linha = t->second.find(id);
        return linha == t->second.end() ? nullptr : &linha->second;
    };
    std::vector<TEventoDoHistorico> r;
    // linhas is given up here and must not be read afterwards. The lambda refers to local
    // variables of this function, so it must not be kept beyond this call.
    for (registro::TEvento &e : registro::Eventos(std::move(linhas), atual)) {
        TEventoDoHistorico h;
        h.Data = e.Data;
        h.Operador = std::move(e.Operador);
        h.Operacao = std::move(e.Operacao);
        h.Tabela = QString::fromUtf8(tabelas[size_t(e.Tabela)].Tabela);
        h.Documento = documento;
        h.IdTabela = e.IdTabela;
        h.Campos = std::move(e.Campos);
        r.push_back(std::move(h));
    }
    return r;
}

}

// tabelas is held by reference, not copied, so the list passed must outlive the window; a
// temporary vector would leave tabelas_ dangling. InicializarCustomizacao is left to the derived
// constructors, which run after the controls and the object name are in place.
TConsultaRegTabVenda::TConsultaRegTabVenda(QWidget *dono, const QString &nome, const QString &titulo,
                                           const std::vector<sales::TTabelaDoHistorico> &tabelas)
    : TJanela(dono, false), tabelas_(tabelas)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    auto *rotulo = new QLabel(QString::fromUtf8("Número Interno:"), this);
    rotulo->setBuddy(edtChave);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtChave);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    grdRegistros = new TArvoreDoRegistro(this, {QStringLiteral("Data"), QStringLiteral("Operador"), QString::fromUtf8("Operação"), QStringLiteral("Tabela"),
                                                 QStringLiteral("Interno"), QStringLiteral("ID")},
                                         {QStringLiteral("Campo"), QStringLiteral("Chave"), QStringLiteral("Valor anterior"), QStringLiteral("Valor novo")});
    grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    layout->addWidget(grdRegistros);
    // The button and the Enter key share one handler, so both ways of searching behave alike.
    const auto pesquisar = Protegido(this, QStringLiteral("TConsultaRegTabVenda::btnPesquisarClick"), [this] { Pesquisar(); });
    connect(btnPesquisar, &QPushButton::clicked, this, pesquisar);
    connect(edtChave, &QLineEdit::returnPressed, this, pesquisar);
    Memoria.addText(QStringLiteral("edtChave.Text"), [this] { return edtChave->text(); }, [this](const QString &v) { edtChave->setText(v); });
    resize(720, 420);
}

// Text that is empty, not a number or too large for an int becomes 0 through toInt, and the search
// then runs for document 0. Surrounding spaces are ignored.
void TConsultaRegTabVenda::Pesquisar()
{
    TAmpulheta ampulheta;
    // Cleared before the query, so events of the previous document do not stay on screen if the
    // reading throws.
    grdRegistros->Limpar();
    for (const sales::TEventoDoHistorico &e : sales::HistoricoDoDocumento(tabelas_, edtChave->text().trimmed().toInt())) {
        const QString chave = QString::number(e.IdTabela);
        // The values follow the order of the six event headings given in the constructor: Data,
        // Operador, Operação, Tabela, Interno, ID.
        grdRegistros->AdicionarEvento({e.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), e.Operador, e.Operacao, e.Tabela,
                                       QString::number(e.Documento), chave},
                                      [campos = e.Campos, chave] {
                                          // The fields and the key are captured by copy because e
                                          // is gone once the loop ends, while this function may be
                                          // called later. Its four values follow the field
                                          // headings, with the row's key repeated on each line.
                                          std::vector<QStringList> r;
                                          for (const registro::TCampo &c : campos)
                                              r.push_back({c.Campo, chave, c.ValorAnterior, c.ValorNovo});
                                          return r;
                                      });
    }
}

// The base constructor has finished when the body runs, so InicializarCustomizacao finds the name,
// the controls and the remembered text already set up.
TConsultaRegTabOrcamento::TConsultaRegTabOrcamento(QWidget *dono)
    : TConsultaRegTabVenda(dono, QStringLiteral("ConsultaRegTabOrcamento"), QStringLiteral("Histórico de um registro de Orçamentos"),
                           sales::TabelasDoHistoricoDoOrcamento())
{
    InicializarCustomizacao();
}

TConsultaRegTabPedvenda::TConsultaRegTabPedvenda(QWidget *dono)
    : TConsultaRegTabVenda(dono, QStringLiteral("ConsultaRegTabPedvenda"), QString::fromUtf8("Histórico de um registro de pedido de venda"),
                           sales::TabelasDoHistoricoDoPedVenda())
{
    InicializarCustomizacao();
}

namespace sales {

void AbrirConsultaRegTabOrcamento()
{
    // A new window is built on each call, with the main window passed as its dono.
    MostrarForm(new TConsultaRegTabOrcamento(ui::mainWindow()));
}

void AbrirConsultaRegTabPedvenda()
{
    MostrarForm(new TConsultaRegTabPedvenda(ui::mainWindow()));
}

// Ties the two menu items to their windows under the module name "sales". The menu's request is
// ignored: no document number is taken from it.
void RegistrarHistoricoDeVendas()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imbConsultaRegTabOrcamento, [](const TPedidoDoMenu &) { AbrirConsultaRegTabOrcamento(); }},
                                                     {itm::imbConsultaRegtabPedvenda, [](const TPedidoDoMenu &) { AbrirConsultaRegTabPedvenda(); }}});
}

}
