/*
 * Takes one budget number from the operator to a filled sale document. The click handler checks
 * the budget, the customer and any earlier import before it writes to the document; after that the
 * customer's number and the budget's number drive the fill. Reads and writes share one operator
 * connection, so a transaction opened on it covers the helpers too, and the partner's tables are
 * reached through it by a database prefix. Refusals are raised as EErro. The fill goes header,
 * items, sellers, freight, category distribution, instalments, and the later steps count on the
 * earlier ones.
 */
#include "Sf/editor/OrcamentoDoParceiro.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/BancoParceiro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sf::leitura;

// The filter on the edit lets Enter confirm the number; the OK button goes through a handler of
// its own that shows errors.
TPedeOrcamentoQXW::TPedeOrcamentoQXW(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeOrcamentoQXW"));
    setWindowTitle(QStringLiteral("Orçamento QXW"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Orçamento"), this));
    edtOrcamento = new QLineEdit(this);
    edtOrcamento->setObjectName(QStringLiteral("edtOrcamento"));
    edtOrcamento->installEventFilter(this);
    v->addWidget(edtOrcamento);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    // The error is shown here, so it does not leave the Qt slot. As btnOKClick raises before it
    // calls done, the dialog stays open for another try.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        try {
            btnOKClick();
        } catch (const EErro &x) {
            MensagemErro(x.Mensagem());
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// Text that is not an integer still closes with OK, carrying 0. "12a" gives 0, and the import then
// stops with "Orçamento 0 não existe", so callers need no separate check of the text.
void TPedeOrcamentoQXW::btnOKClick()
{
    const QString texto = edtOrcamento->text().trimmed();
    if (texto.isEmpty())
        throw EErro(QStringLiteral("É preciso informar o orçamento."));
    bool ok = false;
    orcamento_ = texto.toInt(&ok);
    if (!ok)
        orcamento_ = 0;
    done(int(ui::ModalResult::Ok));
}

// Enter confirms when there is some text. The blank test keeps btnOKClick from raising here, where
// no try surrounds it; a blank edit leaves the key to the base class. Returning true consumes the
// key, so the dialog's own Enter handling does not act on it as well.
bool TPedeOrcamentoQXW::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtOrcamento && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !edtOrcamento->text().trimmed().isEmpty()) {
            btnOKClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

namespace sf {

namespace {

// The partner's tables under the name the installation attaches them.
QString P(const char *tabela) { return kNomeDoBancoDosOrcamentos + QStringLiteral("..") + QString::fromUtf8(tabela); }

// A statement of the import on the operator's connection, its values bound.
std::unique_ptr<db::Dataset> Ler(const QString &sql, const QVariantMap &valores)
{
    // The data set comes back open and belongs to the caller. Callers read it mostly by position,
    // so the order of a select list is part of the contract: moving a column means moving the
    // indexes too.
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        d->paramByName(v.key()).setValue(v.value());
    d->open();
    return d;
}

// For statements without rows. It runs on the same connection as Ler, which is what puts the
// inserts of IncluirClienteDoOrcamento inside its transaction.
void Executar(const QString &sql, const QVariantMap &valores)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        d.paramByName(v.key()).setValue(v.value());
    d.execSQL();
}

using sf::leitura::Editando;

// These names go into both the insert list and the select list of one statement, so a name added
// here must exist in CADASTRO on both sides. NUMCAD stays out because the copy gets a new number.
const char *const kColunasDoCadastro[] = {"NOMECAD", "IDENT",  "CGCCPF",      "INSCEST", "TELEFONE", "FAX",  "CELULAR",
                                          "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO",  "CIDADE",   "ESTADO", "CEP",
                                          "DATNASC", "PAIS",   "EMAIL",       "PAGINAWEB", "OBSERVACAO"};
// The same double use for CLIENTE. The key and Fonte are left out, since the statement supplies
// them itself.
const char *const kColunasDoCliente[] = {"SIGLACLI", "CONTICMS", "ENDCOB",    "NUMCOB",    "COMPCOB", "BAIRROCOB", "CIDADECOB",
                                         "ESTADOCOB", "CEPCOB",  "FONECOB",   "ENDENT",    "NUMENT",  "COMPENT",   "BAIRROENT",
                                         "ONIBUSENT", "REFENT",  "CIDADEENT", "ESTADOENT", "CEPENT",  "FONEENT"};

} // namespace

// The inner join also drops a budget whose customer has no registration there, so that case comes
// back like an unknown number, with Numorc 0.
ClienteDoOrcamentoQXW BuscarClienteDoOrcamentoQXW(int numorc)
{
    const auto d = Ler(QStringLiteral("select o.NUMORC, o.SITORC, c.NOMECAD, c.CGCCPF, c.NUMCAD from %1 o inner join %2 c on c.NUMCAD = o.CLIENTE "
                                      "where o.NUMORC = :NUMORC")
                           .arg(P("Orçamento"), P("Cadastro")),
                       {{QStringLiteral("NUMORC"), numorc}});
    ClienteDoOrcamentoQXW c;
    if (d->isEmpty())
        return c;
    c.Numorc = d->field(0).asInteger();
    c.Sitorc = d->field(1).asString().trimmed();
    c.Nomecad = d->field(2).asString().trimmed();
    c.Cgccpf = d->field(3).asString().trimmed();
    c.Numcad = d->field(4).asInteger();
    return c;
}

// A budget imported more than once gives the highest internal number: documents 40 and 95 give 95.
// A max without grouping returns a row even when nothing matches, so the 0 for "none" then comes
// from reading its null as an integer.
int OrcamentoQXWImportado(int numorc)
{
    const auto d = Ler(QStringLiteral("select max(NUMINT) from DOCREC where OrcamentoQXW = :NUMORC"), {{QStringLiteral("NUMORC"), numorc}});
    return d->isEmpty() ? 0 : d->field(0).asInteger();
}

// When several registrations share the number the lowest wins: 12 and 57 give 12. The comparison
// is on the stored text, so punctuation counts.
int BuscarClientePorCPF(const QString &cgccpf)
{
    // an empty one would find whoever was registered without it
    if (cgccpf.trimmed().isEmpty())
        return 0;
    const auto d = Ler(QStringLiteral("select min(NUMCAD) from CADASTRO where CGCCPF = :CGCCPF"), {{QStringLiteral("CGCCPF"), cgccpf.trimmed()}});
    return d->isEmpty() ? 0 : d->field(0).asInteger();
}

// The fallback when the CPF/CNPJ finds nobody. Homonyms resolve to the lowest number, and a blank
// name finds no one.
int BuscarClientePorNome(const QString &nomecad)
{
    if (nomecad.trimmed().isEmpty())
        return 0;
    const auto d = Ler(QStringLiteral("select min(NUMCAD) from CADASTRO where NOMECAD = :NOMECAD"), {{QStringLiteral("NOMECAD"), nomecad.trimmed()}});
    return d->isEmpty() ? 0 : d->field(0).asInteger();
}

int IncluirClienteDoOrcamento(const ClienteDoOrcamentoQXW &cliente)
{
    TAmpulheta ampulheta;
    db::Connection &c = ModuloDados->Empresa;
    // Opened before the highest number is read, so the number and the three inserts that use it
    // belong to one transaction. Leaving before the commit abandons them together.
    db::TransactionGuard transacao(c);
    const auto maior = Ler(QStringLiteral("select max(NUMCAD) from CADASTRO"), {});
    // The next number after the highest in use: 41 gives 42, and an empty table gives 1. The same
    // number keys all three rows.
    const int novo = (maior->isEmpty() ? 0 : maior->field(0).asInteger()) + 1;
    QStringList cadastro, clientes;
    for (const char *col : kColunasDoCadastro)
        cadastro << QString::fromLatin1(col);
    for (const char *col : kColunasDoCliente)
        clientes << QString::fromLatin1(col);
    // the budget's own registration only, never every one of that name
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, %1) select :NOVO, %1 from %2 where NUMCAD = :NUMCAD")
                 .arg(cadastro.join(QStringLiteral(", ")), P("Cadastro")),
             {{QStringLiteral("NOVO"), novo}, {QStringLiteral("NUMCAD"), cliente.Numcad}});
    Executar(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (:NUMCAD, 'Cliente')"), {{QStringLiteral("NUMCAD"), novo}});
    // An insert from a select adds nothing, and raises nothing, when the partner holds no CLIENTE
    // row for this customer. The registration and its class are still created then.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, %1, Fonte) select :CLIENTE, %1, 'Cli' from %2 where CLIENTE = :NUMCAD")
                 .arg(clientes.join(QStringLiteral(", ")), P("CLIENTE")),
             {{QStringLiteral("CLIENTE"), novo}, {QStringLiteral("NUMCAD"), cliente.Numcad}});
    transacao.commit();
    return novo;
}

// Expects the budget and customer to have been checked by the caller. The header is left in edit,
// not posted here, while seller and instalment rows are posted one by one as they are copied.
void ImportarOrcamento(TEdicaoDocFinanceiro &e, int numorc, int cliente)
{
    TAmpulheta ampulheta;
    db::Dataset &m = e.TabelaEdicao;
    if (!Editando(m))
        m.edit();
    m.fieldByName(QStringLiteral("CLIENTE")).setValue(cliente);
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    m.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Lançamento referente ao orçamento %1 da base da QXW.").arg(numorc));
    m.fieldByName(QStringLiteral("OrcamentoQXW")).setValue(numorc);

    const QVariantMap orcamento{{QStringLiteral("NUMORC"), numorc}};
    // The join to PedVendait brings just the items that have a line there, and an item with two
    // lines would come twice. Freight belongs to the budget's header and so repeats on every row.
    const auto itens = Ler(QStringLiteral("select i.Item, i.NUMREF, i.QTDE, i.VALORVENDA, i.ValorBruto, i.Desconto, o.FRETE, i.Ordem, i.Ambiente, i.Abatimento\n"
                                          "from %1 i inner join %2 p on p.id_Orcamentoit = i.Id_item inner join %3 o on o.NUMORC = i.NUMORC\n"
                                          "where i.NUMORC = :NUMORC order by i.Ordem, i.Id_item")
                               .arg(P("Orçamentoit"), P("PedVendait"), P("Orçamento")),
                           orcamento);
    // Taken from the item rows, all carrying the same value. A budget that returns no items leaves
    // it at 0, and FRETE is then not touched.
    double frete = 0;
    for (itens->first(); !itens->eof(); itens->next()) {
        const QVariant item = itens->field(0).value(), numref = itens->field(1).value(), qtde = itens->field(2).value();
        const QVariant valor = itens->field(3).value(), bruto = itens->field(4).value(), desconto = itens->field(5).value();
        frete = itens->field(6).asFloat();
        // The values were copied out of the query beforehand, so the callback only writes to the
        // item it is handed. A null description becomes an empty COMPLEMENTO.
        e.AlterarItemDoDocumento(true, [&](db::Dataset &i) {
            i.fieldByName(QStringLiteral("NUMREF")).setValue(numref);
            i.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
            i.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(item.isNull() ? QString() : item.toString());
            i.fieldByName(QStringLiteral("ValorBrutoSV")).setValue(bruto);
            i.fieldByName(QStringLiteral("DescontoSV")).setValue(desconto);
            i.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        });
    }

    const auto vendedores = Ler(QString::fromUtf8("select v.Vendedor, d.VendedorPUD, v.\"Comissão\", v.\"Observação\" from %1 v "
                                                  "inner join %2 d on d.NUMCAD = v.Vendedor where v.NUMORC = :NUMORC and v.\"Função\" = 'Vendedor'")
                                    .arg(P("OrçamentoVnd"), P("Vendedor")),
                                orcamento);
    // Without sellers on the budget the document keeps those it has; with some, they replace the
    // whole list.
    if (!vendedores->isEmpty())
        if (db::Dataset *nossos = e.Conjunto(QStringLiteral("qryDocrecvnd")); nossos && nossos->isActive()) {
            // A row still in edit is dropped first, so the clearing below starts from a settled
            // set.
            if (Editando(*nossos))
                nossos->cancel();
            // There is no next() because each removal shortens the set; the loop ends when it is
            // empty.
            for (nossos->first(); !nossos->isEmpty();)
                nossos->remove();
            for (vendedores->first(); !vendedores->eof(); vendedores->next()) {
                nossos->append();
                const int pud = vendedores->field(1).asInteger();
                // VendedorPUD takes precedence when it is 1 or more: seller 30 with VendedorPUD 7
                // is stored as 7, and with 0 as 30.
                nossos->fieldByName(QStringLiteral("Vendedor")).setValue(pud >= 1 ? QVariant(pud) : vendedores->field(0).value());
                nossos->fieldByName(QString::fromUtf8("Participação")).setValue(vendedores->field(2).value());
                nossos->fieldByName(QString::fromUtf8("Observação")).setValue(vendedores->field(3).value());
                nossos->post();
            }
        }

    // The small threshold treats rounding residue as no freight: 0.0000003 is ignored, 0.01 is
    // written. The header's state is tested again because the item and seller steps ran since the
    // first edit.
    if (frete > 0.0000004) {
        if (!Editando(m))
            m.edit();
        m.fieldByName(QStringLiteral("FRETE")).setValue(frete);
    }
    // Runs after items and freight are in place, so the distribution sees the imported values, and
    // is skipped when the hook is not set.
    if (e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos)
        e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos();

    const auto parcelas = Ler(QStringLiteral("select DATAVENC, VALOR, CODDOC, NUMDOC from %1 where NUMORC = :NUMORC order by DATAVENC, ID_vc").arg(P("OrçamentoVC")),
                              orcamento);
    // Unlike the sellers, the old instalments go even when the budget has none, which leaves the
    // document without instalments.
    if (db::Dataset *nossas = e.Vencimentos(); nossas && nossas->isActive()) {
        if (Editando(*nossas))
            nossas->cancel();
        for (nossas->first(); !nossas->isEmpty();)
            nossas->remove();
        for (parcelas->first(); !parcelas->eof(); parcelas->next()) {
            nossas->append();
            // The bound is the number of columns in the select above, and each column's
            // upper-cased name is also the target field. A column added to the query needs the
            // bound raised and a field of that name here.
            for (int c = 0; c < 4; ++c)
                nossas->fieldByName(parcelas->field(c).fieldName().toUpper()).setValue(parcelas->field(c).value());
            nossas->post();
        }
    }
    // Reached only when the steps before it raised nothing, so a failed import leaves the link
    // available.
    if (e.lblImportarOrcamento)
        e.lblImportarOrcamento->setEnabled(false);
}

// The refusals come before the customer search, so a refused budget creates no registration and
// leaves the document as it was. Cancelling the dialog ends quietly, without an error.
void lblImportaOrcamentoClick(TEdicaoDocFinanceiro &e)
{
    int numorc = 0;
    {
        TPedeOrcamentoQXW dialogo(&e);
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return;
        numorc = dialogo.Orcamento();
    }
    const ClienteDoOrcamentoQXW orcamento = BuscarClienteDoOrcamentoQXW(numorc);
    if (orcamento.Numorc == 0)
        throw EErro(QStringLiteral("Orçamento %1 não existe.").arg(numorc));
    if (orcamento.Sitorc.toUpper() != u"A")
        throw EErro(QStringLiteral("Orçamento %1 não está aprovado.").arg(numorc));
    // The question appears only for a budget already imported, with the second button as default,
    // so a hasty Enter does not repeat the import. Any answer but yes raises.
    if (const int importado = OrcamentoQXWImportado(numorc); importado > 0
        && Perguntar(QStringLiteral("O orçamento número %1 já foi importado para o Simples Faturamento número interno %2. Deseja importar novamente?")
                         .arg(numorc)
                         .arg(importado),
                     pbSimNao | pbSegundoBotaoPadrao)
               != rpSim)
        throw EErro(QStringLiteral("O orçamento não foi importado."));
    // The name is needed below as the second search key and for the copy, so a customer with a
    // blank one is refused here.
    if (orcamento.Nomecad.isEmpty())
        throw EErro(QStringLiteral("Orçamento ou cliente não encontrados na base da QXW."));
    // CPF/CNPJ first, then exact name, then a copy; each step runs only if the one before gave
    // less than 1. The copy commits in its own transaction, so a later failure while filling the
    // document does not take the new customer back.
    int cliente = BuscarClientePorCPF(orcamento.Cgccpf);
    if (cliente < 1)
        cliente = BuscarClientePorNome(orcamento.Nomecad);
    // a copy that fails ends the import: never the previous customer
    if (cliente < 1)
        cliente = IncluirClienteDoOrcamento(orcamento);
    e.setProperty("ClienteDoOrcamento", cliente);
    ImportarOrcamento(e, numorc, cliente);
}

// Does nothing for an editor without the link. The click handler holds a guarded pointer, which
// turns null if the editor is destroyed, so a late click finds nothing to act on.
void LigarImportacaoDeOrcamento(TEdicaoDocFinanceiro &e)
{
    if (!e.lblImportarOrcamento)
        return;
    e.lblImportarOrcamento->setText(QStringLiteral("Importar Orçamento QXW"));
    e.lblImportarOrcamento->setToolTip(QStringLiteral("Busca os itens de um orçamento da base de dados da QXW."));
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    AoClicarNaLigacao(e, e.lblImportarOrcamento, QStringLiteral("TEdicaoDocFinanceiro::lblImportaOrcamentoClick"), [editor] {
        if (editor)
            lblImportaOrcamentoClick(*editor);
    });
}

} // namespace sf
