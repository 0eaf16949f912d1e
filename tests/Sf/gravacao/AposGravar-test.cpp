// The save's follow-up inside its transaction: the stored items total, the budget items an entry
// separates, the NF-e's generation state and the average cost, all of it undone with the
// document when a later step fails.
#include "Sf/gravacao/AposGravar.h"
#include "Sf/faturas/EdicaoFaturas.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/NotaAutorizada.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "../ParametroDaEmpresa.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QLabel>
#include <QWidget>
#include <QPushButton>

#include <memory>

namespace aposgravar_teste {

// The checks before saving have tests of their own; a failure can be injected after the last
// step of the follow-up.
class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    // Read once the real follow-up has finished, so a test can let every write happen and then
    // make the save fail. It may be switched back off on the same editor to try the save again.
    bool Falhar = false;
    // The qualified call goes to TEdicaoBase and steps over TEdicaoDocFinanceiro's own override.
    // Rows can therefore hold just the fields a test is about, and a refusal seen in a test comes
    // from the follow-up or the save itself, not from the financial checks.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposGravarRegistro() override
    {
        // The base runs before the throw. Thrown first, the exception would find none of the
        // follow-up's writes made, and the rollback tests would pass without proving anything.
        TEdicaoDocFinanceiro::AposGravarRegistro();
        if (Falhar)
            throw EErro(QStringLiteral("Falha injetada"));
    }
};

// Base of the save tests. A test prepares rows with Sql, types a document through Cabecalho and
// Linha, saves it with Gravar and reads the tables back with Valor and Contar. Helpers work on the
// company connection, ModuloDados->Empresa; the few rows that belong in ModuloDados->Geral are
// written by the tests directly.
class AposGravar : public ModuloConectado {
protected:
    // Installation options are set through free functions and belong to no editor, so a value left
    // by one test would reach the next. They are switched off on the way in and again in TearDown.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        // Runs also when an ASSERT has left the test body early, which is why tests may set
        // options without restoring them themselves.
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    // Builds an editor with 1 as its third argument; tests that build Editor directly for a stored
    // document pass 2 there. The check is an EXPECT because ASSERT macros return without a value
    // and cannot be used in a function that returns one.
    static std::unique_ptr<Editor> Novo(int tipo, const char *tabela)
    {
        auto e = std::make_unique<Editor>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Takes what follows from, with an optional condition: "PEDIDO where NUMPED = 1" becomes
    // select count(*) from PEDIDO where NUMPED = 1.
    static int Contar(const QString &deOnde) { return Valor(QStringLiteral("count(*) from ") + deOnde).toInt(); }
    // The result of Conjunto is dereferenced unchecked, so the name must be that of a dataset the
    // editor really has for its table, such as qryDocpagit for DOCPAG and qryDocrecit for DOCREC.
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente) { return *e.Conjunto(QString::fromLatin1(componente)); }
    // Types one row into a detail dataset of the editor. Fields are set in the order of the list.
    // Names are read as UTF-8 because some columns carry accents.
    static void Linha(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &d = D(e, componente);
        d.append();
        for (const auto &[campo, valor] : valores)
            d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
        // The posted row can change the header: an item, for instance, makes TOTITENS follow it. A
        // test that wants its own total must write that total after calling this.
        d.post();
    }
    // Types header fields and leaves the record in editing, without posting; Gravar completes it.
    // It can be called several times for one document, and later values replace earlier ones.
    static void Cabecalho(TEdicaoDocFinanceiro &e, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        // A record already being inserted or edited is left in that state, so a second call adds
        // to what was typed. A stored record that was only looked up is put into editing here.
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    // Saves through the editor and returns its message, which is empty when the save went through.
    // The key starts at 0 and is handed back through numero, so a caller that needs the new NUMINT
    // should check the message before trusting it.
    static QString Gravar(TEdicaoDocFinanceiro &e, int *numero = nullptr)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (numero)
            *numero = chave;
        return mensagem;
    }
    // A day of May 2026 at midnight, the month the fixture rows are dated in, so Dia(1) comes
    // before Dia(10) in the cost tests.
    static QDateTime Dia(int d) { return QDateTime(QDate(2026, 5, d), QTime(0, 0)); }
    // A budget item ordered by a purchase-order item; returns the order item.
    static int ItemDoOrcamento(int numorc, double qtde, double separada, double devolvida = 0)
    {
        // UltQtdeSeparada starts at 1 on purpose: a budget item that the save leaves alone still
        // shows 1 afterwards, while one it separates shows the quantity just separated.
        Sql(QStringLiteral("insert into \"Orçamentoit\" (NUMORC, NUMREF, QTDE, QTDESeparada, UltQtdeSeparada) values (%1, 7, %2, %3, 1)")
                .arg(numorc).arg(qtde).arg(separada));
        // The highest identity is the row just inserted, because nothing else inserts into the
        // table between the two statements. The same idiom is used for the other keys in these
        // tests.
        const int id = Valor(QStringLiteral("max(Id_item) from \"Orçamentoit\"")).toInt();
        // A return takes two rows, the header carrying the budget number and an item pointing at
        // both that header and the budget item. Without a returned quantity neither is written.
        if (devolvida > 0) {
            Sql(QStringLiteral("insert into \"Orçamentodev\" (NUMORC, DATA) values (%1, '2026-05-01')").arg(numorc));
            Sql(QStringLiteral("insert into \"OrçamentoDevIt\" (ID_Devolucao, Id_item, QtdeDevolvida) values (%1, %2, %3)")
                    .arg(Valor(QStringLiteral("max(ID) from \"Orçamentodev\"")).toInt()).arg(id).arg(devolvida));
        }
        // All order items hang on the single order 1, so its header is inserted for the first item
        // and found in place for later ones in the same test.
        if (Contar(QStringLiteral("PEDIDO where NUMPED = 1")) == 0)
            Sql(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (1, '2026-05-01', 'A')"));
        // id_Orcam is the middle of the chain the follow-up walks: an entry item names the order
        // item in Id_ItemPedidoIt, and the order item names the budget item here.
        Sql(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, id_Orcam) values (1, 7, %1, 1, %2)").arg(qtde).arg(id));
        return Valor(QStringLiteral("max(ID_ITEM) from Pedidoit")).toInt();
    }
};

// The stored total against the stored items: a cent apart refuses with the amounts written as the
// user reads them and leaves no row anywhere; within the tolerance it saves; the simplified
// models skip the check under their switch only.
TEST_F(AposGravar, TotalDosItensConfereComOsItens)
{
    // The code N2C exists so that a document can carry fiscal model 2C. The model is read from
    // this row, not from the code typed in the document.
    Sql(QStringLiteral("insert into DOCUMENT (coddoc, descdoc, tipo, MODFISCAL) values ('N2C', 'Modelo 2C', 'Conta a pagar/receber', '2C')"));
    struct Caso {
        const char *nome;
        double totitens, valor;
        const char *coddoc;
        bool chave16;
        const char *mensagem; // empty: saves
    };
    // Both amounts are part of the expected text, so the message has to show the stored total
    // first and the sum of the items second, a cent apart.
    const char *recusa = "Total dos itens foi gravado como R$ 1.000,00 que não confere com o somatório que é R$ 1.000,01";
    // The refused pairs differ by 0.01 and the tolerated one by 0.0000003, so the tolerance lies
    // somewhere between. The last three rows separate the two conditions: model and switch
    // together skip the check, either one alone does not.
    const Caso casos[] = {
        {"a cent apart", 1000.0, 1000.01, "", false, recusa},
        {"within the tolerance", 1000.0000003, 1000.0, "", false, ""},
        {"model 2C under switch 16", 1000.0, 1000.01, "N2C", true, ""},
        {"model 2C without the switch", 1000.0, 1000.01, "N2C", false, recusa},
        {"switch 16 without the model", 1000.0, 1000.01, "", true, recusa},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in every round, also to false, because the switch outlives the editor: the value
        // left by the third case would otherwise excuse the fourth.
        DefinirPersonalizacaoCliente(16, c.chave16);
        // Counted anew for each case, since the cases that save add rows to the same tables.
        const int documentos = Contar(QStringLiteral("DOCREC")), itens = Contar(QStringLiteral("DOCRECIT"));
        auto e = Novo(14, "DOCREC");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"TOTITENS", c.totitens}, {"VALORLCTO", c.totitens}, {"HISTORICO", QStringLiteral("Venda")}});
        if (*c.coddoc)
            Cabecalho(*e, {{"CODDOC", QString::fromLatin1(c.coddoc)}});
        // The item is worth QTDE 1 times VALOR, so its value alone is the sum that the stored
        // total is compared with.
        Linha(*e, "qryDocrecit", {{"NUMREF", 1}, {"QTDE", 1.0}, {"VALOR", c.valor}});
        // the item made the total follow it: the stored total is written apart afterwards
        Cabecalho(*e, {{"TOTITENS", c.totitens}});
        int numint = 0;
        EXPECT_EQ(Gravar(*e, &numint), QString::fromUtf8(c.mensagem));
        if (*c.mensagem) {
            EXPECT_EQ(Contar(QStringLiteral("DOCREC")), documentos);
            EXPECT_EQ(Contar(QStringLiteral("DOCRECIT")), itens);
            EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Venda"));
        } else {
            EXPECT_EQ(Contar(QStringLiteral("DOCREC where NUMINT=%1").arg(numint)), 1);
        }
    }
    // The formatting is checked directly with amounts that the cases lack: thousands take points,
    // decimals a comma, and 0.004 is rounded to R$ 0,00.
    EXPECT_EQ(MensagemTotalDosItens(1234567.5, 0.004), QStringLiteral("Total dos itens foi gravado como R$ 1.234.567,50 que não confere com o somatório que é R$ 0,00"));
}

// A billing-only sale: the budget import serves only a document not saved yet, and the linked
// coupon's edits only a coupon CFOP, each under its installation option, as the row moves.
TEST_F(AposGravar, CupomVinculadoEImportacaoDoOrcamentoPelaLinha)
{
    DefinirPersonalizacaoCliente(31, true);
    DefinirPersonalizacaoCliente(32, true);
    // These sales are written by SQL, so no editor has followed them up. Each has its own CODFIS,
    // which is how the right NUMINT is found again below.
    for (const char *cfop : {"5929", "6929", "5102"})
        Sql(QString::fromUtf8("insert into DOCREC (Tipo, DATAEMI, VALOR, VALORLCTO, CODFIS) values ('Simples faturamento', '2026-05-10', 10, 10, '%1')")
                .arg(QLatin1String(cfop)));
    // The label goes by one of two names and the first found is taken. The cast on the last return
    // is needed because a lambda with a deduced type must return the same type everywhere, and a
    // bare nullptr is not a QLabel pointer.
    const auto ligacao = [](TEdicaoDocFinanceiro &e) {
        for (const char *nome : {"lblImportaOrcamento", "lblImportarOrcamento"})
            if (auto *l = e.findChild<QLabel *>(QString::fromLatin1(nome)))
                return l;
        return static_cast<QLabel *>(nullptr);
    };
    // Checks that the coupon's date widget and its number edit are open or closed together, then
    // returns that common state, so each call tests both fields.
    const auto cupom = [](TEdicaoDocFinanceiro &e) {
        QWidget *emissao = e.findChild<QWidget *>(QStringLiteral("edtEmissaoCupomVinculado"));
        EXPECT_NE(emissao, nullptr);
        EXPECT_EQ(emissao && emissao->isEnabled(), e.edtCupomVinculado->isEnabled());
        return e.edtCupomVinculado->isEnabled();
    };
    {
        auto e = Novo(30, "DOCREC");
        ASSERT_NE(ligacao(*e), nullptr);
        EXPECT_TRUE(ligacao(*e)->isEnabled()) << "a new sale may import a budget";
        EXPECT_FALSE(cupom(*e));
    }
    for (const auto &[cfop, comCupom] : {std::pair{"5929", true}, std::pair{"6929", true}, std::pair{"5102", false}}) {
        SCOPED_TRACE(cfop);
        auto e = std::make_unique<Editor>(nullptr, 30, 2, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        // The key text has to be in place before the search, which reads the document it names.
        // Moving to the row is what sets the enabled states checked next.
        e->DefinirTextoDaChave(Valor(QStringLiteral("NUMINT from DOCREC where CODFIS = '%1'").arg(QLatin1String(cfop))).toString());
        e->BuscarRegistroDaChave();
        ASSERT_TRUE(e->TabelaEdicao.isActive());
        EXPECT_FALSE(ligacao(*e)->isEnabled()) << "a saved sale imports no budget";
        EXPECT_EQ(cupom(*e), comCupom);
    }
    // The coupon's date edit made anew, or another renamed to it, is the one the row moves.
    {
        auto e = std::make_unique<Editor>(nullptr, 30, 2, QStringLiteral("DOCREC"));
        e->DefinirTextoDaChave(Valor(QStringLiteral("NUMINT from DOCREC where CODFIS = '5929'")).toString());
        e->BuscarRegistroDaChave();
        QWidget *antiga = e->findChild<QWidget *>(QStringLiteral("edtEmissaoCupomVinculado"));
        ASSERT_NE(antiga, nullptr);
        QWidget *pagina = antiga->parentWidget();
        // Deleting a QObject also takes it out of its parent's children, so an editor that had
        // kept the pointer instead of looking the name up would now be using a destroyed widget.
        delete antiga;
        auto *nova = new QWidget(pagina);
        nova->setObjectName(QStringLiteral("edtEmissaoCupomVinculado"));
        // Starts disabled, so that finding it enabled after the row moves can only be the editor's
        // doing.
        nova->setEnabled(false);
        // Going to the first row, though it is the current one, makes the editor apply the row's
        // state again.
        e->TabelaEdicao.first();
        EXPECT_TRUE(nova->isEnabled()) << "the new one follows the coupon CFOP";
        // The old widget stays on the page under another name while a second one takes over the
        // name. A lookup that remembered the last widget found would return the wrong one here.
        nova->setObjectName(QStringLiteral("outra"));
        auto *renomeada = new QWidget(pagina);
        renomeada->setObjectName(QStringLiteral("edtEmissaoCupomVinculado"));
        renomeada->setEnabled(false);
        e->TabelaEdicao.first();
        EXPECT_TRUE(renomeada->isEnabled()) << "the one that now has the name";
        EXPECT_EQ(e->FilhoPeloNome(QStringLiteral("edtEmissaoCupomVinculado")), renomeada);
        // Without a parent the widget is no longer found from the editor, nor destroyed with it,
        // so the test deletes it itself.
        renomeada->setParent(nullptr);
        EXPECT_EQ(e->FilhoPeloNome(QStringLiteral("edtEmissaoCupomVinculado")), nullptr) << "taken out of the editor";
        delete renomeada;
    }
    // without the options the coupon stays closed
    DesligarTodasAsPersonalizacoes();
    auto e = std::make_unique<Editor>(nullptr, 30, 2, QStringLiteral("DOCREC"));
    e->DefinirTextoDaChave(Valor(QStringLiteral("NUMINT from DOCREC where CODFIS = '5929'")).toString());
    e->BuscarRegistroDaChave();
    EXPECT_FALSE(cupom(*e));
}

// A new entry separates the budget items its order items come from, never beyond the budget;
// a budget item already separated or devolved in full is left as it was. What was separated goes
// to the separation local in one transfer of the entry; nothing separated, no transfer.
TEST_F(AposGravar, QuantidadesSeparadasDoOrcamento)
{
    DefinirPersonalizacaoCliente(31, true);
    struct Caso {
        // The first three describe the budget item before the save: ordered, already separated and
        // returned. The last, item, is the quantity of the entry being saved.
        double qtde, separada, devolvida, item;
        // What QTDESeparada and UltQtdeSeparada should hold afterwards. The second is the quantity
        // of this separation alone, or the initial 1 when there was none.
        double separadaDepois, ultimaDepois;
    };
    // What can still be separated is the ordered quantity less what was separated and returned.
    // With 10 ordered and 4 separated there is room for 6: an entry of 8 separates 6 and reaches
    // 10, an entry of 3 separates 3 and reaches 7. With 6 separated and 4 returned the room is 0.
    const Caso casos[] = {{10, 4, 0, 8, 10, 6}, {10, 4, 0, 3, 7, 3}, {10, 0, 0, 12, 10, 10}, {10, 0, 0, 4, 4, 4},
                          {10, 10, 0, 5, 10, 1},  {10, 6, 4, 3, 6, 1}};
    int numorc = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.qtde << " " << c.separada << " " << c.devolvida << " " << c.item);
        // Each case gets a budget number of its own, from 101 on, so the queries by NUMORC below
        // meet a single row.
        const int itemDoPedido = ItemDoOrcamento(++numorc, c.qtde, c.separada, c.devolvida);
        auto e = Novo(7, "DOCPAG");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", c.item}});
        Linha(*e, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", c.item}, {"VALOR", 1.0}, {"Id_ItemPedidoIt", itemDoPedido}});
        const int orcamento = Valor(QStringLiteral("id_Orcam from Pedidoit where ID_ITEM=%1").arg(itemDoPedido)).toInt();
        // Item number and colour are written after the entry was typed and before it is saved.
        // They reach the transfer's item all the same, so they are taken from the budget table
        // during the save.
        Sql(QStringLiteral("update \"Orçamentoit\" set Item = 3, COR = 'AZ' where Id_item = %1").arg(orcamento));
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        const QString onde = QStringLiteral(" from \"Orçamentoit\" where NUMORC=%1").arg(numorc);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("QTDESeparada") + onde).toDouble(), c.separadaDepois);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("UltQtdeSeparada") + onde).toDouble(), c.ultimaDepois);
        // The transfer has no returned key; it is recognised by its history text, which ends with
        // the number of the entry that caused it.
        const QString transferencia =
            QStringLiteral(" from DOCREC where HISTORICO = 'Transferência de separação dos itens da entrada de estoque NI: %1'").arg(numint);
        const bool separou = c.separadaDepois > c.separada;
        // mid(6) drops the leading " from ", six characters, because Contar puts its own in front.
        ASSERT_EQ(Contar(transferencia.mid(6)), separou ? 1 : 0);
        if (!separou)
            continue;
        // Reads the named columns one query at a time and joins them with spaces, so several
        // fields can be compared as a single text.
        const auto colunas = [](const QStringList &nomes, const QString &deOnde) {
            QStringList v;
            for (const QString &n : nomes)
                v << Valor(n + deOnde).toString();
            return v.join(u' ');
        };
        EXPECT_EQ(colunas({QStringLiteral("TIPO"), QStringLiteral("DESTINO"), QStringLiteral("SITPGTO"), QStringLiteral("TIPMOV")}, transferencia),
                  QStringLiteral("Transferência 5 I T"));
        // The fragment already starts with " from DOCREC where", so placing it after select NUMINT
        // gives a complete subquery for the transfer's key.
        const QString itens = QStringLiteral(" from DOCRECIT where NUMINT = (select NUMINT%1)").arg(transferencia);
        EXPECT_EQ(Contar(itens.mid(6)), 1);
        // The transfer carries what was separated, not what was entered: for the entry of 8 with
        // room for 6, its quantity is 6.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("QTDE") + itens).toDouble(), c.ultimaDepois);
        EXPECT_EQ(colunas({QStringLiteral("NUMREF"), QStringLiteral("COMPLEMENTO"), QStringLiteral("COR"), QStringLiteral("OrcamIt")}, itens),
                  QStringLiteral("7 Item: 3 AZ %1").arg(orcamento));
    }
    // the separation local is the company's choice
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DestinoDaSeparacao", "8"));
    {
        const int itemDoPedido = ItemDoOrcamento(199, 10, 0);
        auto e = Novo(7, "DOCPAG");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 2.0}});
        Linha(*e, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", 2.0}, {"VALOR", 1.0}, {"Id_ItemPedidoIt", itemDoPedido}});
        int numint = 0;
        ASSERT_EQ(Gravar(*e, &numint), QString());
        // The pattern is anchored at the end by the entry's number, so the transfers left by the
        // cases above, which still went to 5, are not matched.
        EXPECT_EQ(Valor(QStringLiteral("DESTINO from DOCREC where HISTORICO like '%NI: ") + QString::number(numint) + u'\'').toString(),
                  QStringLiteral("8"));
    }
    // without the switch nothing is separated
    DefinirPersonalizacaoCliente(31, false);
    // The same kind of budget item as before, 10 ordered and nothing separated, so only the switch
    // can explain that the quantity stays at 0.
    const int itemDoPedido = ItemDoOrcamento(200, 10, 0);
    auto e = Novo(7, "DOCPAG");
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 3.0}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", 3.0}, {"VALOR", 1.0}, {"Id_ItemPedidoIt", itemDoPedido}});
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("QTDESeparada from \"Orçamentoit\" where NUMORC=200")).toDouble(), 0.0);
}

// Saving a document starts its NF-e again unless the tax authority holds it; the note of
// ID_DADOSNFE20 is the one when both are set.
TEST_F(AposGravar, EstadoDaNFeAposGravar)
{
    for (int status = 0; status <= 9; ++status) {
        SCOPED_TRACE(status);
        const bool mantido = status >= 4 && status <= 7;
        // The predicate is checked by itself first, and then through a real save, for the same
        // status.
        EXPECT_EQ(ManterEstadoDaNFe(QString::number(status)), mantido);
        const int id = 500 + status;
        // Every column that a restart clears is filled in, so a null found after the save is the
        // save's work and not an absent value.
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Motivo, Chave, Recibo, DataRecibo) values "
                           "(%1, '%2', 'Motivo', '3126', '99', '2026-05-01')").arg(id).arg(status));
        // The second note has status 1, which a save would clear if it were the one chosen. It is
        // linked through ID_DADOSNFE and must still read 1 at the end, which shows that
        // ID_DADOSNFE20 took precedence.
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Motivo) values (%1, '1', 'Outra')").arg(id + 100));
        auto e = Novo(14, "DOCREC");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 10.0}, {"ID_DADOSNFE20", id}, {"ID_DADOSNFE", id + 100}});
        ASSERT_EQ(Gravar(*e), QString());
        const QString onde = QStringLiteral(" from LoteEnvioNFE where ID_DadosNFE=%1").arg(id);
        EXPECT_EQ(Valor(QStringLiteral("StatusInterno") + onde).isNull(), !mantido);
        for (const char *coluna : {"Motivo", "Chave", "Recibo", "DataRecibo"})
            EXPECT_EQ(Valor(QString::fromLatin1(coluna) + onde).isNull(), !mantido) << coluna;
        EXPECT_EQ(Valor(QStringLiteral("StatusInterno from LoteEnvioNFE where ID_DadosNFE=%1").arg(id + 100)).toString(), QStringLiteral("1"));
    }
    // A note with no status yet is not held by the authority.
    EXPECT_FALSE(ManterEstadoDaNFe(QString()));
}

// A service invoice's record belongs to the national or the municipal NFS-e desk; the save keeps
// each desk's sent or final statuses (national 6, 7; municipal 4, 5, 6) and starts the others again.
TEST_F(AposGravar, NotaDeServicoGuardaOsEstadosEnviadosDeCadaBalcao)
{
    // Balcao only labels the trace; what tells the desks apart in the stored rows is the form of
    // Chave. The same status can have opposite outcomes in other tests, so these cases hold for
    // service invoices: here 4 and 5 are kept for the municipal desk.
    const struct {
        const char *Balcao, *Chave;
        int Status;
        bool Mantido;
    } casos[] = {
        {"nacional", "DPS310620021122233300018100001000000000000123", 1, false},
        {"nacional", "DPS310620021122233300018100001000000000000123", 2, false},
        {"nacional", "31062002211222333000181000000000004226031234567890", 6, true},
        {"nacional", "31062002211222333000181000000000004226031234567890", 7, true},
        {"nacional", "DPS310620021122233300018100001000000000000123", 9, false},
        {"municipal", "nfse_123", 1, false},
        {"municipal", "nfse_123", 3, false},
        {"municipal", "nfse_123", 4, true},
        {"municipal", "nfse_123", 5, true},
        {"municipal", "nfse_123", 6, true},
        {"municipal", "nfse_123", 9, false},
    };
    int id = 800;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.Balcao) + ' ' + std::to_string(c.Status));
        ++id;
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Motivo, Chave) values (%1, '%2', 'Motivo', '%3')")
                .arg(id)
                .arg(c.Status)
                .arg(QString::fromLatin1(c.Chave)));
        auto e = Novo(1, "DOCREC");
        // The link is ID_DADOSNFE alone, with ID_DADOSNFE20 left unset, so this also covers the
        // note being found through the first field when the other is empty.
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 10.0}, {"ID_DADOSNFE", id}});
        int numero = 0;
        ASSERT_EQ(Gravar(*e, &numero), QString());
        // Makes sure that kind 1 was stored as a service invoice; otherwise the statuses would be
        // judged by the rules of the goods notes.
        ASSERT_EQ(Valor(QStringLiteral("TIPO from DOCREC where NUMINT=%1").arg(numero)).toString(), QStringLiteral("Nota de serviço"));
        const QString onde = QStringLiteral(" from LoteEnvioNFE where ID_DadosNFE=%1").arg(id);
        // A cleared status is null and reads as an empty text, so one comparison covers both
        // outcomes.
        EXPECT_EQ(Valor(QStringLiteral("StatusInterno") + onde).toString(), c.Mantido ? QString::number(c.Status) : QString());
        EXPECT_EQ(Valor(QStringLiteral("Chave") + onde).isNull(), !c.Mantido);
        EXPECT_EQ(Valor(QStringLiteral("Motivo") + onde).isNull(), !c.Mantido);
    }
}

// A desk that gives its own meaning to the statuses registers them for its fiscal model: the save
// keeps the record of a document of that model only in those, the notes' stay as they were.
TEST_F(AposGravar, EstadosEnviadosPeloBalcaoDoModelo)
{
    Sql(QStringLiteral("insert into DOCUMENT (coddoc, descdoc, tipo, MODFISCAL) values ('M98', 'Modelo 98', 'Conta a pagar/receber', '98')"));
    DefinirEstadosEnviadosDoBalcao(QStringLiteral("98"), {QStringLiteral("2"), QStringLiteral("8")});
    // The registration belongs to no editor and would outlast the test. The guard empties it on
    // every way out, a failed ASSERT included; it has to be a named variable, as a temporary would
    // run at once.
    const auto fim = qScopeGuard([] { DefinirEstadosEnviadosDoBalcao(QStringLiteral("98"), {}); });
    const struct {
        const char *Coddoc;
        int Status;
        // The pairs with and without M98 are mirror images: 5 is kept for an ordinary note and
        // cleared for the model, 2 the other way round. The model's list thus replaces the usual
        // one instead of adding to it.
        bool Mantido;
    } casos[] = {{"M98", 2, true}, {"M98", 8, true}, {"M98", 5, false}, {"M98", 4, false}, {nullptr, 5, true}, {nullptr, 2, false}};
    int id = 700;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.Status) + (c.Coddoc ? " M98" : " sem tipo"));
        ++id;
        Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (%1, '%2', '3126')").arg(id).arg(c.Status));
        auto e = Novo(14, "DOCREC");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 10.0}, {"ID_DADOSNFE20", id}});
        if (c.Coddoc)
            Cabecalho(*e, {{"CODDOC", QString::fromLatin1(c.Coddoc)}});
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Valor(QStringLiteral("StatusInterno from LoteEnvioNFE where ID_DadosNFE=%1").arg(id)).isNull(), !c.Mantido);
    }
    // A model without a list of its own is answered by the usual statuses, so 4 still counts as
    // sent for model 55.
    EXPECT_FALSE(BalcaoComEstadosProprios(QStringLiteral("55")));
    EXPECT_TRUE(EstadoEnviadoDoBalcao(QStringLiteral("55"), QStringLiteral("4")));
}

// An entry works the average cost out again for its products at the branch's locals; an item
// that moves no stock takes the local's average at the movement date.
TEST_F(AposGravar, CustoMedioDaEntrada)
{
    Sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01')"));
    // Both locals belong to one branch, but goods enter only the first, which lets the end of the
    // test show that a local without movements gets no cost row.
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01'), ('2', '01')"));
    {
        // The stock to start from: 10 of product 7 at 5 and 10 of product 8 at 2. It is saved and
        // its editor closed before the second entry, which is dated nine days later.
        auto anterior = Novo(7, "DOCPAG");
        Cabecalho(*anterior, {{"DATAEMI", Dia(1)}, {"DATENT", Dia(1)}, {"LOCAL", QStringLiteral("1")}, {"VALORLCTO", 70.0}});
        Linha(*anterior, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", 10.0}, {"VALOR", 5.0}});
        Linha(*anterior, "qryDocpagit", {{"NUMREF", 8}, {"QTDE", 10.0}, {"VALOR", 2.0}});
        ASSERT_EQ(Gravar(*anterior), QString());
    }
    auto e = Novo(7, "DOCPAG");
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"DATENT", Dia(10)}, {"LOCAL", QStringLiteral("1")}, {"VALORLCTO", 90.0}});
    // TIPMOVIT N keeps this item out of the stock. Had it counted, the average would be (10 × 5 +
    // 2 × 20) / 12 = 7.5, so the 5.0 expected below shows that it did not.
    Linha(*e, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", 2.0}, {"VALOR", 20.0}, {"TIPMOVIT", QStringLiteral("N")}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 8}, {"QTDE", 10.0}, {"VALOR", 4.0}, {"TIPMOVIT", QStringLiteral("E")}});
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("[Custo Médio] from DOCPAGIT where NUMINT=%1 and NUMREF=7").arg(numint)).toDouble(), 5.0);
    // The item that does move stock has no cost written on it; its effect is found in
    // CustoMedioLocal.
    EXPECT_TRUE(Valor(QString::fromUtf8("[Custo Médio] from DOCPAGIT where NUMINT=%1 and NUMREF=8").arg(numint)).isNull());
    // product 8 entered again at 4: (10 × 2 + 10 × 4) / 20
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // Newest date first, so the first row is the average left by the second entry.
    d.setSql(QStringLiteral("select CustoMedio from CustoMedioLocal where LOCAL='1' and NUMREF=8 order by DATA desc"));
    d.open();
    ASSERT_FALSE(d.isEmpty());
    EXPECT_DOUBLE_EQ(d.field(0).asFloat(), 3.0);
    EXPECT_EQ(Contar(QStringLiteral("CustoMedioLocal where LOCAL='1' and NUMREF=7")), 1) << "the item without movement counts for nothing";
    // Local 2 is in the same branch but had no goods, so the recalculation writes nothing for it.
    EXPECT_EQ(Contar(QStringLiteral("CustoMedioLocal where LOCAL='2'")), 0);
}

// A failure after the last step undoes every write of the follow-up with the document, and the
// screen keeps what was typed; saved again, all of it is written.
TEST_F(AposGravar, FalhaNoFimDesfazTudo)
{
    DefinirPersonalizacaoCliente(31, true);
    Sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('1', '01')"));
    const int itemDoPedido = ItemDoOrcamento(300, 10, 4);
    // Status 2 is one that the save clears, so a rollback that missed this table would show as a
    // null.
    Sql(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Motivo) values (700, '2', 'Rejeitada')"));
    // Gathers one fact for each thing the save writes: separated quantity, note status, and the
    // rows of documents, transfers and costs. coalesce turns a cleared status into the word nulo,
    // so that it cannot be confused with a missing row.
    const auto estado = [] {
        return QStringList{Valor(QStringLiteral("QTDESeparada from \"Orçamentoit\" where NUMORC=300")).toString(),
                           Valor(QStringLiteral("coalesce(StatusInterno, 'nulo') from LoteEnvioNFE where ID_DadosNFE=700")).toString(),
                           QString::number(Contar(QStringLiteral("DOCPAG"))), QString::number(Contar(QStringLiteral("DOCTRF"))),
                           QString::number(Contar(QStringLiteral("CustoMedioLocal")))};
    };
    const QStringList antes = estado();
    auto e = Novo(7, "DOCPAG");
    db::Dataset &trf = D(*e, "qryDoctrf");
    trf.setTag(0);
    // The transfers' dataset may not be open yet in a new editor, and Linha can only append to an
    // open one.
    if (!trf.isActive())
        trf.open();
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"DATENT", Dia(10)}, {"LOCAL", QStringLiteral("1")}, {"VALORLCTO", 8.0},
                   {"TOTITENS", 8.0}, {"ID_DADOSNFE", 700}, {"HISTORICO", QStringLiteral("Entrada digitada")}});
    Linha(*e, "qryDocpagit", {{"NUMREF", 7}, {"QTDE", 8.0}, {"VALOR", 1.0}, {"Id_ItemPedidoIt", itemDoPedido}});
    Linha(*e, "qryDoctrf", {{"tipo", QStringLiteral("Transferência")}, {"contacc", QStringLiteral("5")}});
    e->Falhar = true;
    // The injected message proves that the follow-up ran to its end: any earlier refusal would
    // return another text and make the comparison after it meaningless.
    ASSERT_EQ(Gravar(*e), QStringLiteral("Falha injetada"));
    EXPECT_EQ(estado(), antes);
    // The record must still be an insertion. Were it taken for a stored one, the second save would
    // try to update a row that the rollback removed.
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Entrada digitada"));
    EXPECT_EQ(D(*e, "qryDocpagit").recordCount(), 1);

    // The second save uses the same editor with nothing typed again, so it also proves that the
    // detail rows survived the failure.
    e->Falhar = false;
    int numint = 0;
    ASSERT_EQ(Gravar(*e, &numint), QString());
    const QStringList depois = estado();
    // 4 were separated and the entry brings 8, but only 6 are left of the 10, so the total stops
    // at 10.
    EXPECT_EQ(depois[0].toDouble(), 10.0);
    EXPECT_EQ(depois[1], QStringLiteral("nulo"));
    EXPECT_EQ(depois[2].toInt(), antes[2].toInt() + 1);
    EXPECT_EQ(depois[3].toInt(), antes[3].toInt() + 1);
    // Only growth is required here, as the number of cost rows is not what this test is about.
    EXPECT_GT(depois[4].toInt(), antes[4].toInt());
    EXPECT_EQ(Valor(QStringLiteral("HISTORICO from DOCPAG where NUMINT=%1").arg(numint)).toString(), QStringLiteral("Entrada digitada"));
}

// A pending document paid by bank instalments under switch 17 must be invoiced with its save; with
// no invoicing installed the save is refused before its transaction.
TEST_F(AposGravar, ParcelamentoBancarioPedeOFaturamento)
{
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela;
        bool chave17;
        const char *forma, *situacao, *parcela; // parcela: the instalment's SITPGTO, or none
        bool obrigatorio;
    };
    // The obligation depends on the document's situation or, when it is settled, on that of its
    // instalments: Q with an instalment at P is still obliged, Q with Q is not. Kind 0 is obliged
    // as a payable and not as a receivable, though the number is the same.
    const Caso casos[] = {
        {"pending entry", 7, "DOCPAG", true, "Parcelamento Bancário", "P", nullptr, true},
        {"without the switch", 7, "DOCPAG", false, "Parcelamento Bancário", "P", nullptr, false},
        {"another payment form", 7, "DOCPAG", true, "Boleto", "P", nullptr, false},
        {"settled, an instalment pending", 7, "DOCPAG", true, "Parcelamento Bancário", "Q", "P", true},
        {"settled with its instalments", 7, "DOCPAG", true, "Parcelamento Bancário", "Q", "Q", false},
        {"a payable of kind 0", 0, "DOCPAG", true, "Parcelamento Bancário", "P", nullptr, true},
        {"a receivable of kind 0", 0, "DOCREC", true, "Parcelamento Bancário", "P", nullptr, false},
        {"a sale", 14, "DOCREC", true, "Parcelamento Bancário", "P", nullptr, false},
    };
    // Takes the invoicing step away, so that VerificarFaturamento has nothing to call and must
    // refuse.
    DefinirFaturamentoNaGravacao(nullptr);
    // Puts the step back when the test ends, however it ends. The installation is shared, and
    // later saves would otherwise be refused.
    struct Reinstalar {
        ~Reinstalar() { sf::faturas::InstalarFaturamentoNaGravacao(); }
    } reinstalar;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DefinirPersonalizacaoCliente(17, c.chave17);
        auto e = Novo(c.tipo, c.tabela);
        ASSERT_TRUE(e->Financeiro());
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 10.0}, {"FormaDePagamento", QString::fromUtf8(c.forma)},
                       {"SITPGTO", QString::fromLatin1(c.situacao)}});
        // The instalments' dataset is named after the table, payable or receivable; qstrcmp gives
        // 0 when the two names are equal.
        if (c.parcela)
            Linha(*e, qstrcmp(c.tabela, "DOCPAG") == 0 ? "qryDocpagvc" : "qryDocrecvc",
                  {{"DATAVENC", Dia(20)}, {"VALOR", 10.0}, {"SITPGTO", QString::fromLatin1(c.parcela)}});
        EXPECT_EQ(FaturamentoObrigatorio(*e), c.obrigatorio);
        // Both ways out are checked: returning is right only when invoicing is optional, and
        // throwing only when it is mandatory. An exception of another type is not caught and fails
        // the test.
        try {
            VerificarFaturamento(*e);
            EXPECT_FALSE(c.obrigatorio);
        } catch (const EErro &erro) {
            EXPECT_TRUE(c.obrigatorio);
            EXPECT_EQ(erro.Mensagem(), QStringLiteral("Para a forma de pagamento 'Parcelamento Bancário' é obrigatório fazer o "
                                                      "faturamento e informar a forma de pagamento e os boletos, caso seja o caso."));
        }
    }
}

// The save itself invoices such a document, on its own side: the fatura editor over the document
// just written, its billing code picked in the grid, generated inside the save's transaction;
// a Cancel leaves no document and no fatura.
TEST_F(AposGravar, ParcelamentoBancarioFaturadoNaGravacao)
{
    sf::faturas::InstalarFaturamentoNaGravacao();
    DefinirPersonalizacaoCliente(17, true);
    // The billing code lives in the general database, not the company's. Any row with this code is
    // removed first, so the insert does not depend on what is already there.
    ModuloDados->Geral.execute(QStringLiteral("delete from DOCUMENT where CODDOC = 'CPB'"));
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, NUMERACAO) values ('CPB', 'Cobrança', 'Cobrança', 'S')"));
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela;
        bool confirmar;
    };
    const Caso casos[] = {
        {"an entry", 7, "DOCPAG", true}, {"a contracted service", 4, "DOCPAG", true}, {"an RPA", 5, "DOCPAG", true},
        {"an entry for direct consumption", 8, "DOCPAG", true}, {"cancelled", 4, "DOCPAG", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        const bool receber = tabela == u"DOCREC";
        const QString fatura = receber ? QStringLiteral("FATURARC") : QStringLiteral("FATURAPG");
        const int documentos = Contar(tabela), faturas = Contar(fatura);
        auto e = Novo(c.tipo, c.tabela);
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"DATAVENC", Dia(20)}, {"VALOR", 90.0}, {"VALORLCTO", 90.0}, {"LOCAL", QStringLiteral("1")},
                       {"FormaDePagamento", QStringLiteral("Parcelamento Bancário")}, {"SITPGTO", QStringLiteral("P")},
                       {"HISTORICO", QStringLiteral("Parcelado no banco")}});
        // Category and cost centre each carry the whole 90, so both breakdowns add up to the
        // document's value.
        Linha(*e, receber ? "qryDocrecev" : "qryDocpagev", {{"CONTAEV", QStringLiteral("3.1")}, {"VALOR", 90.0}});
        Linha(*e, receber ? "qryDocreccc" : "qryDocpagcc", {{"CONTACC", QStringLiteral("ADM")}, {"CONTAEV", QStringLiteral("3.1")}, {"VALOR", 90.0}});
        ASSERT_TRUE(FaturamentoObrigatorio(*e));
        QStringList vistos;
        // While this object lives, a window that the save opens modally is handed to the function
        // instead of waiting for a user. Anything that is not the fatura editor is answered with
        // Cancel, so an unexpected dialog cannot block the run.
        ui::ScopedModalRunner faturar([&](QWidget *w) {
            auto *f = qobject_cast<TEdicaoFaturas *>(w);
            if (!f)
                return int(ui::ModalResult::Cancel);
            vistos << f->objectName();
            if (!c.confirmar) {
                f->btnCancelar->click();
                return f->result();
            }
            f->edtDataEmi->setDate(QDate(2026, 5, 10));
            // The column is found by its heading, so its position may change. The code goes into
            // every row of the grid, which takes ownership of the new items.
            for (int col = 0; col < f->grdCobrancas->columnCount(); ++col)
                if (f->grdCobrancas->horizontalHeaderItem(col)->text() == u"Documento")
                    for (int l = 0; l < f->grdCobrancas->rowCount(); ++l)
                        f->grdCobrancas->setItem(l, col, new QTableWidgetItem(QStringLiteral("CPB")));
            f->btnFaturar->click();
            return f->result();
        });
        int numint = 0;
        const QString erro = Gravar(*e, &numint);
        // Invoicing can leave progress windows open at top level. They are closed here so that
        // none is carried into the next case.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEvolucaoFaturamento *>(w))
                w->close();
        // Exactly one fatura editor must have opened, and the one for the document's own side; a
        // second opening would lengthen the list.
        EXPECT_EQ(vistos, QStringList{receber ? QStringLiteral("EdicaoFaturasReceber") : QStringLiteral("EdicaoFaturasPagar")});
        if (!c.confirmar) {
            // Cancelling gives the same message as having no invoicing installed, and both counts
            // must be back where they were.
            EXPECT_EQ(erro, MensagemFaturamentoObrigatorio());
            EXPECT_EQ(Contar(tabela), documentos);
            EXPECT_EQ(Contar(fatura), faturas);
            continue;
        }
        ASSERT_EQ(erro, QString());
        ASSERT_EQ(Contar(fatura), faturas + 1);
        const int numero = Valor(QStringLiteral("max(FATURA) from ") + fatura).toInt();
        EXPECT_EQ(Valor(QStringLiteral("FATURA from %1 where NUMINT = %2").arg(tabela).arg(numint)).toInt(), numero);
        // The document was typed with situation P; being invoiced turned it into T, in the same
        // save.
        EXPECT_EQ(Valor(QStringLiteral("SITPGTO from %1 where NUMINT = %2").arg(tabela).arg(numint)).toString(), QStringLiteral("T"));
        // the billing document, on the same side, carries the fatura's number and the whole value
        EXPECT_EQ(Valor(QStringLiteral("sum(VALOR) from %1 where FATURA = %2 and NUMINT <> %3").arg(tabela).arg(numero).arg(numint)).toDouble(), 90.0);
        EXPECT_EQ(Valor(QStringLiteral("max(CODDOC) from %1 where FATURA = %2 and NUMINT <> %3").arg(tabela).arg(numero).arg(numint)).toString(),
                  QStringLiteral("CPB"));
    }
}

// The transfer dialogs: Close gives the document up and marks the transfer cancelled for the
// document that asked for it, a new document clears the mark; OK saves what was typed and does
// not mark it; another kind's Close is the base's.
TEST_F(AposGravar, OKEFecharDasTransferencias)
{
    for (int tipo : {10, 11, 12}) {
        SCOPED_TRACE(tipo);
        auto e = Novo(tipo, "DOCREC");
        // The button is clicked instead of calling a method, so the path checked is the one a user
        // takes when closing the dialog.
        e->btnCancelar->click();
        EXPECT_TRUE(e->TransferenciaCancelada);
        e->AbrirNovoregistro();
        EXPECT_FALSE(e->TransferenciaCancelada);
    }
    auto entrada = Novo(7, "DOCPAG");
    entrada->btnCancelar->click();
    EXPECT_FALSE(entrada->TransferenciaCancelada);

    auto e = Novo(11, "DOCREC");
    const int antes = Contar(QStringLiteral("DOCREC"));
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 5.0}, {"HISTORICO", QStringLiteral("Transferência digitada")}});
    // Here the save goes through the OK button, which returns no message: any refusal is shown
    // through the presenter, whose texts are printed if the expectation below fails.
    e->btnOK->click();
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where HISTORICO = 'Transferência digitada'")), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("DOCREC")), antes + 1);
    EXPECT_FALSE(e->TransferenciaCancelada);
    // a save refused keeps the window and what was typed
    auto recusada = Novo(11, "DOCREC");
    recusada->Falhar = true;
    Cabecalho(*recusada, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 5.0}, {"HISTORICO", QStringLiteral("Recusada")}});
    recusada->btnOK->click();
    // The editor is read after the click, so the refusal must have left its record in place as
    // well as storing nothing.
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where HISTORICO = 'Recusada'")), 0);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Falha injetada")));
    EXPECT_EQ(recusada->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Recusada"));
}

// A stored payable whose supplier is changed: the first journal entry of each settled
// instalment takes the new supplier, a later entry and a pending instalment's keep theirs, and a
// save that leaves the supplier alone changes none.
TEST_F(AposGravar, QuitacoesSeguemAPessoaDoDocumento)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CtbIntegradaFin", "S"));
    for (int n : {71, 72})
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Fornecedor %1')").arg(n));
    int numint = 0;
    {
        auto e = Novo(0, "DOCPAG");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 20.0}, {"FORNECEDOR", 71}});
        // Two instalments, so that one can be settled and the other left pending within the same
        // document.
        Linha(*e, "qryDocpagvc", {{"DATAVENC", Dia(20)}, {"VALOR", 10.0}});
        Linha(*e, "qryDocpagvc", {{"DATAVENC", Dia(25)}, {"VALOR", 10.0}});
        ASSERT_EQ(Gravar(*e, &numint), QString());
    }
    const int quitada = Valor(QStringLiteral("min(Id) from DOCPAGVC where NUMINT = %1").arg(numint)).toInt();
    const int pendente = Valor(QStringLiteral("max(Id) from DOCPAGVC where NUMINT = %1").arg(numint)).toInt();
    // Settled directly in the table, so the editor adds no journal entry of its own and the three
    // made below are the ones compared.
    Sql(QStringLiteral("update DOCPAGVC set SITPGTO = 'Q' where Id = %1").arg(quitada));
    // Writes an entry tied to one instalment, with a debit and a credit line, both under supplier
    // 71. The headers share date and type, so only their numbers tell the first entry from a later
    // one.
    const auto lancamento = [&](int parcela) {
        Sql(QStringLiteral("insert into LCBA2Hdr (Data, Tipo, ChaveDocpagvc) values ('2026-05-20', 'Quitação', %1)").arg(parcela));
        const int numlct = Valor(QStringLiteral("max(NUMLCT) from LCBA2Hdr")).toInt();
        Sql(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMCAD) values (%1, '1', 'D', 10, 71), "
                           "(%1, '2', 'C', 10, 71)").arg(numlct));
        return numlct;
    };
    // The three calls run from left to right, each initialiser being complete before the next, so
    // primeiro has the lower number of the two entries of the settled instalment.
    const int primeiro = lancamento(quitada), segundo = lancamento(quitada), daPendente = lancamento(pendente);
    // Shows the lowest and highest person of each entry. "72-72" means that both lines changed;
    // had only one followed, it would read "71-72".
    const auto pessoas = [&] {
        QStringList out;
        for (int l : {primeiro, segundo, daPendente})
            out << Valor(QStringLiteral("min(NUMCAD) from LCBA2 where A02_NUMLCT = %1").arg(l)).toString() + u'-'
                       + Valor(QStringLiteral("max(NUMCAD) from LCBA2 where A02_NUMLCT = %1").arg(l)).toString();
        return out;
    };
    // Opens the stored document, changes a single field and saves. CadastroAlterado must be raised
    // by the supplier field alone, as it is what tells the two edits apart before saving.
    const auto editar = [&](const char *campo, const QVariant &valor) {
        auto e = Novo(0, "DOCPAG");
        e->DefinirTextoDaChave(QString::number(numint));
        e->BuscarRegistroDaChave();
        ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
        Cabecalho(*e, {{campo, valor}});
        EXPECT_EQ(e->CadastroAlterado, qstrcmp(campo, "FORNECEDOR") == 0);
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_FALSE(e->CadastroAlterado) << "a save that went through starts the next edit afresh";
    };
    // The edit that leaves the supplier alone comes first, while all entries are still at 71, so
    // any change it made would be visible.
    editar("HISTORICO", QStringLiteral("Só o histórico"));
    EXPECT_EQ(pessoas(), (QStringList{QStringLiteral("71-71"), QStringLiteral("71-71"), QStringLiteral("71-71")}));
    editar("FORNECEDOR", 72);
    EXPECT_EQ(pessoas(), (QStringList{QStringLiteral("72-72"), QStringLiteral("71-71"), QStringLiteral("71-71")}));
}

// "Baixar previsões": a save with it marked zeroes the forecast its cost centre names (value,
// net value, categories and cost centres), unmarked it leaves the forecast alone, and a save
// that fails later leaves it as it was.
TEST_F(AposGravar, PrevisoesBaixadasComODocumento)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "S"));
    struct Caso {
        const char *nome;
        bool marcada, falha;
        double esperado;
    } casos[] = {
        {"marked", true, false, 0},
        {"not marked", false, false, 500},
        {"marked, the save failing", true, true, 500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The forecast is inserted by SQL with 500 in value and net value, and the next two
        // inserts give it a category and a cost centre of 500. All four amounts are checked at the
        // end.
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, HISTORICO) "
                              "values ('Previsão', '2026-05-01', '2026-05-30', 500, 500, 'Aluguel previsto')"));
        const int previsao = Valor(QStringLiteral("max(NUMINT) from DOCPAG")).toInt();
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1', 500)").arg(previsao));
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, 'ADM', 500)").arg(previsao));
        auto e = Novo(0, "DOCPAG");
        // isHidden is asked rather than isVisible because the window is not shown in the test: a
        // child of an unshown window is not visible, whether or not it was hidden explicitly.
        ASSERT_FALSE(e->lblRealizar->isHidden());
        ASSERT_FALSE(e->cbxBaixarPrevisoes->isHidden());
        EXPECT_FALSE(e->cbxBaixarPrevisoes->isChecked());
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 500.0}, {"HISTORICO", QStringLiteral("Aluguel pago")}});
        // NUMPREV on the cost-centre row is the link that names the forecast to be written off.
        Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("ADM")}, {"VALOR", 500.0}, {"NUMPREV", previsao}});
        e->cbxBaixarPrevisoes->setChecked(c.marcada);
        e->Falhar = c.falha;
        EXPECT_EQ(Gravar(*e), c.falha ? QStringLiteral("Falha injetada") : QString());
        const QString n = QString::number(previsao);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=") + n).toDouble(), c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("VALORLCTO from DOCPAG where NUMINT=") + n).toDouble(), c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAGEV where NUMDOC=") + n).toDouble(), c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC=") + n).toDouble(), c.esperado);
        // the next document starts unmarked
        if (!c.falha) {
            // The ticked box must not be carried over, or the next document would write off
            // forecasts without being asked. The failed case is left out because its document is
            // still on screen.
            e->AbrirNovoregistro();
            EXPECT_FALSE(e->cbxBaixarPrevisoes->isChecked());
        }
    }
    // without the forecast features the box never shows
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "N"));
    EXPECT_TRUE(Novo(0, "DOCPAG")->cbxBaixarPrevisoes->isHidden());
}

// The write-off refuses, and so fails the save with nothing kept, a number that is no forecast
// of the side and a forecast already written off (another document's save came first); a
// forecast two cost-centre rows name is written off once. The forecast amount stays.
TEST_F(AposGravar, BaixaDePrevisoesRecusadaDesfazAGravacao)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "S"));
    // Makes a payable of the given type with its category and cost centre. VALPREV is 500 whatever
    // the value, so a forecast created with value 0 looks like one that was already written off.
    const auto previsao = [&](const char *tipo, double valor) {
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) "
                              "values ('%1', '2026-05-01', '2026-05-30', %2, %2, 500, 'Aluguel previsto')")
                .arg(QString::fromUtf8(tipo))
                .arg(valor));
        const int n = Valor(QStringLiteral("max(NUMINT) from DOCPAG")).toInt();
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1', %2)").arg(n).arg(valor));
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, 'ADM', %2)").arg(n).arg(valor));
        return n;
    };
    const int aberta = previsao("Previsão", 500), baixada = previsao("Previsão", 0), comum = previsao("Comum", 500);
    // The order of the cases matters. The third writes off the open forecast before meeting the
    // one already at 0, so its refusal has to undo a write. The fourth really writes it off, and
    // the last needs it in that state.
    struct Caso {
        const char *nome;
        std::vector<int> linhas;
        QString erro;
    } casos[] = {
        {"a common payable", {comum}, QString::fromUtf8("Documento %1 não é uma previsão").arg(comum)},
        {"no row at all", {999999}, QString::fromUtf8("Documento 999999 não é uma previsão")},
        {"written off before, the open one first", {aberta, baixada}, QString::fromUtf8("Previsão %1 já foi baixada").arg(baixada)},
        {"two rows of one forecast", {aberta, aberta}, QString()},
        {"the same forecast again", {aberta}, QString::fromUtf8("Previsão %1 já foi baixada").arg(aberta)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = Valor(QStringLiteral("count(*) from DOCPAG")).toInt();
        // The balance before the case, which a refusal must leave in place. It is 500 until the
        // fourth case and 0 in the last one.
        const double saldo = Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=%1").arg(aberta)).toDouble();
        auto e = Novo(0, "DOCPAG");
        Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 500.0}, {"HISTORICO", QStringLiteral("Aluguel pago")}});
        for (int n : c.linhas)
            Linha(*e, "qryDocpagcc", {{"CONTACC", QStringLiteral("ADM")}, {"VALOR", 500.0 / double(c.linhas.size())}, {"NUMPREV", n}});
        e->cbxBaixarPrevisoes->setChecked(true);
        EXPECT_EQ(Gravar(*e), c.erro);
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAG")).toInt(), antes + (c.erro.isEmpty() ? 1 : 0));
        const double esperado = c.erro.isEmpty() ? 0 : saldo;
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=%1").arg(aberta)).toDouble(), esperado);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAGCC where NUMDOC=%1").arg(aberta)).toDouble(), esperado);
        EXPECT_EQ(Valor(QStringLiteral("VALOR from DOCPAG where NUMINT=%1").arg(comum)).toDouble(), 500);
        // The planned amount is 500 after every case, the successful write-off included, so the
        // forecast remains on record.
        EXPECT_EQ(Valor(QStringLiteral("VALPREV from DOCPAG where NUMINT=%1").arg(aberta)).toDouble(), 500);
    }
}

// A sector typed that its list did not hold is in the list after the save; a list nothing was
// added to is not read again.
TEST_F(AposGravar, ListasDeSetorETurnoRelidasAposGravar)
{
    auto e = Novo(0, "DOCREC");
    // Opened and found empty beforehand, so the row seen after the save can only come from a new
    // reading.
    e->qrySetor.open();
    EXPECT_TRUE(e->qrySetor.isEmpty());
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 5.0}, {"Setor", QStringLiteral("Expedição")}, {"Turno", QStringLiteral("Noite")}});
    // Set by hand, as typing a new sector on screen would. The shift is typed too but its flag is
    // not set, which is why its list must stay closed.
    e->NovoSetor = true;
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_FALSE(e->NovoSetor);
    EXPECT_EQ(e->qrySetor.recordCount(), 1);
    EXPECT_EQ(e->qrySetor.field(0).asString(), QStringLiteral("Expedição"));
    EXPECT_FALSE(e->qryTurno.isActive());
}

// A saved sale moved to a local of another branch, the operator agreeing: it is saved there and
// its goods' average cost is worked out again at the branch it left and at the one it went to.
TEST_F(AposGravar, SaidaMudadaDeLocalRecalculaOsDoisCustos)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCustoMedio", "S"));
    Sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01')"));
    Sql(QStringLiteral("insert into FILIAL (FILIAL) values ('02')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Matriz', '01')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('2', 'Loja', '02')"));
    // Each branch's local receives 10 units at 08:00, at different costs, before the sale at
    // 12:00. The rows are written by SQL, so no editor has calculated their costs.
    for (const auto &[local, valor] : {std::pair{"1", 2}, std::pair{"2", 4}}) {
        Sql(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, DATENT, LOCAL, TIPMOV, VALORLCTO) "
                           "values ('Entrada', '2026-05-10', '2026-05-10 08:00:00', '%1', 'E', 20)").arg(QString::fromLatin1(local)));
        Sql(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 7, 10, %2)")
                .arg(Valor(QStringLiteral("max(NUMINT) from DOCPAG")).toInt()).arg(valor));
    }
    Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, DATSAI, LOCAL, FILIAL, TIPMOV, VALORLCTO, SITPGTO) "
                       "values ('Venda', '2026-05-10', '2026-05-10 12:00:00', '1', '01', 'S', 30, 'P')"));
    const int venda = Valor(QStringLiteral("max(NUMINT) from DOCREC")).toInt();
    Sql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 7, 3, 10)").arg(venda));
    // Balance on the latest cost row of the local for product 7. The subselect repeats local and
    // product so that the latest date is that of the same series.
    const auto saldo = [](const char *local) {
        return Valor(QStringLiteral("Saldo from CustoMedioLocal where LOCAL = '%1' and NUMREF = 7 and DATA = "
                                    "(select max(DATA) from CustoMedioLocal where LOCAL = '%1' and NUMREF = 7)")
                         .arg(QString::fromLatin1(local)));
    };
    auto e = Novo(14, "DOCREC");
    e->DefinirTextoDaChave(QString::number(venda));
    e->BuscarRegistroDaChave();
    ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), venda);
    ASSERT_EQ(D(*e, "qryDocrecit").recordCount(), 1);
    e->Interativo = true;
    // The answer is queued before the field is changed, because the question is asked while the
    // new local is being set. Interativo is switched on so that the editor asks at all.
    presenter.answers << ui::ModalResult::Yes;
    e->TabelaEdicao.edit();
    // Setting the field carries out the whole move, save included, and may end in EAbort. That
    // exception is part of the normal course here, while any other would still fail the test.
    try {
        e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("2"));
    } catch (const EAbort &) {
        // the typed value is not kept: the record is read again from what was saved
    }
    // The queue is empty only if the question was really asked and took the Yes.
    EXPECT_TRUE(presenter.answers.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("LOCAL from DOCREC where NUMINT = %1").arg(venda)).toString(), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("FILIAL from DOCREC where NUMINT = %1").arg(venda)).toString(), QStringLiteral("02"));
    // The sale of 3 no longer counts at local 1, which is back to its 10. Local 2 had 10 and gives
    // the 3, leaving 7.
    EXPECT_DOUBLE_EQ(saldo("1").toDouble(), 10.0) << "the branch it left keeps its goods";
    EXPECT_DOUBLE_EQ(saldo("2").toDouble(), 7.0) << "the branch it went to gives them";
}

// A fuelling document reads its vehicle again with its save, so what the save (or the database
// beside it) changed in the vehicle's row is what the window holds next.
TEST_F(AposGravar, AbastecimentoReleSeuVeiculo)
{
    Sql(QString::fromUtf8("insert into \"Veículo\" (\"Veículo\", Placa, CentroDeCusto) values (1, 'AAA1111', 'CC1')"));
    auto e = Novo(44, "DOCPAG");
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"VALORLCTO", 80.0}, {"Veículo", 1}});
    auto *medidor = e->findChild<TMedidorDoVeiculo *>(QStringLiteral("MedidorDoVeiculo"));
    ASSERT_NE(medidor, nullptr);
    ASSERT_EQ(medidor->ObterVeiculo(), 1);
    // Changed behind the editor's back, after the vehicle was read for the first time.
    Sql(QString::fromUtf8("update \"Veículo\" set Placa = 'ZZZ9999' where \"Veículo\" = 1"));
    // The window still holds the old plate at this point, so the new one seen after saving proves
    // a reading made by the save.
    EXPECT_EQ(medidor->qryInfoVeiculo.fieldByName(QStringLiteral("Placa")).asString(), QStringLiteral("AAA1111"));
    ASSERT_EQ(Gravar(*e), QString());
    EXPECT_EQ(medidor->ObterVeiculo(), 1);
    EXPECT_EQ(medidor->qryInfoVeiculo.fieldByName(QStringLiteral("Placa")).asString(), QStringLiteral("ZZZ9999"));
}

// After a failed save the locals the items may take are read again for the document's branch,
// the typed values staying on screen.
TEST_F(AposGravar, FalhaReleOsLocaisDaFilial)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarLocalPorItem", "S"));
    Sql(QStringLiteral("insert into FILIAL (FILIAL) values ('01')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Matriz', '01')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('2', 'Anexo', '01')"));
    auto e = Novo(7, "DOCPAG");
    // Confirms that the editor took up the parameter; without a local for each item the list below
    // would have no part to play.
    ASSERT_TRUE(e->Estado.UsarLocalPorItem());
    Cabecalho(*e, {{"DATAEMI", Dia(10)}, {"DATENT", Dia(10)}, {"VALORLCTO", 5.0}, {"LOCAL", QStringLiteral("1")}});
    ASSERT_EQ(LocaisDoDocumento(*e).recordCount(), 2);
    // Added once the list had been read, so a count of 3 after the failed save can only come from
    // reading it again; without that it would still be 2.
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('3', 'Depósito', '01')"));
    e->Falhar = true;
    ASSERT_EQ(Gravar(*e), QStringLiteral("Falha injetada"));
    EXPECT_EQ(LocaisDoDocumento(*e).recordCount(), 3);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("1"));
}

} // namespace aposgravar_teste
