// The purchase authorisation of quotation-map items over a real company: which maps an
// operator's limits reach, the emergency justification asked and cancelled, a change made
// meanwhile by someone else refused, the map's value read again inside the item's transaction,
// and the payables of the item's orders following its payment release.
#include "CM/pedidos/AutorizacaoDeCompra.h"
#include "CM/mapas/EMailDoMapa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Compras.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Fixture for the authorisation window. It holds four maps whose totals lie on different sides of
// the limits tried below, and helpers that change the operator's rights, read the database
// directly and move the window's cursors. Tests check stored rows as well as the window's
// datasets, since the two can differ between an edit and its writing.
class AutorizacaoDeCompra : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The purchase procedures must be registered before any window of these tests calls on
        // them.
        database::RegistrarProcedimentosDasCompras();
        empresa(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'S'"));
        // The update above goes straight to the table, so the company's parameters are reopened
        // for the new value to be seen.
        ModuloDados->ReabrirParametrosEmpresa();
        // Starting rights: with both limits at 0 the operator reaches every technically released
        // map. Tests that need a real limit overwrite these columns.
        operador(QStringLiteral("Autorizador = 'S', Desautorizador = 'S', LIMCOMPRA = 0, LIMPGTO = 0, Emergencial = 'N'"));
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G'), (20, 'P20', 'Porca', 'G')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Um'), (2, 'Dois')"));
        db::Dataset mapas;
        mapas.setConnection(&ModuloDados->Empresa);
        mapas.setSql(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, LOCAL, Tipo, Concluido, Pronto) values "
                                    "(1, :D, '001', 'Comum', 'S', 'S'), (2, :D, '001', 'Comum', 'S', 'S'), (3, :D, '001', 'Comum', 'S', 'S'), "
                                    "(4, :D, '001', 'Comum', 'S', 'N')"));
        // The maps are dated by the server's day, not the workstation's. One assignment fills all
        // four uses of :D.
        mapas.paramByName(QStringLiteral("D")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        mapas.execSQL();
        // map 1 pays 2,500 over two items, map 2 6,000, map 3 9,000; map 4 lacks the technical release
        empresa(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, SITAUT) values "
                               "(11, 1, 10, 5, 'N'), (12, 1, 20, 5, 'N'), (21, 2, 10, 1, 'N'), (31, 3, 10, 1, 'N'), (41, 4, 10, 1, 'N')"));
        // Only winning bids count towards a map's total: map 1 is 1500 + 1000 = 2500, and the
        // losing bid of 1600 is there to show up if it were added.
        empresa(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, PAGAR, VENCEDOR) values "
                               "(11, 1, 300, 1500, 'S'), (11, 2, 320, 1600, 'N'), (12, 1, 200, 1000, 'S'), (21, 2, 6000, 6000, 'S'), "
                               "(31, 1, 9000, 9000, 'S'), (41, 1, 10, 10, 'S')"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Changes only the columns given for the connected operator; the others keep what an earlier
    // call left. Quotes in the name are doubled because it goes inside an SQL literal, and both
    // arguments are replaced in one pass, so a percent sign in one can't be taken for a marker.
    static void operador(const QString &colunas)
    {
        empresa(QStringLiteral("update OPERADOR set %1 where NOME = '%2'")
                    .arg(colunas, ModuloDados->ObterNomeOperador().replace(u'\'', QStringLiteral("''"))));
    }
    // Reads straight from the database, past the window's datasets. An invalid QVariant means no
    // row was found.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Lists the maps in the order of the window's dataset and leaves the cursor on the first, so
    // what is done next doesn't start from the end of the list.
    static QStringList mapas(TMontarAutorizacaoCompra &j)
    {
        QStringList r;
        for (j.Mapas().first(); !j.Mapas().eof(); j.Mapas().next())
            r << j.Mapas().fieldByName(QStringLiteral("Mapa")).asString();
        j.Mapas().first();
        return r;
    }
    // the maps whose buyer was told
    QList<int> avisados;
    // The window acts on the rows under its cursors, so tests first go to a map, then to one of
    // its items, and assert both. A failed search would otherwise leave the action on another row.
    static bool irAoMapa(TMontarAutorizacaoCompra &j, int mapa)
    {
        return j.Mapas().locate(QStringLiteral("Mapa"), mapa);
    }
    static bool irAoItem(TMontarAutorizacaoCompra &j, int item)
    {
        return j.Itens().locate(QStringLiteral("Item"), item);
    }
};

TEST_F(AutorizacaoDeCompra, MapasAlcancadosPelosLimites)
{
    // Map 1 is worth 2,500, map 2 6,000 and map 3 9,000. In the first case 6,000 exceeds the
    // purchase limit of 5,000 but fits the payment limit of 8,000, so map 2 is reached. A limit
    // includes its own value, as 6000 against map 2 shows. Emergency rights reach past the limits,
    // and -1 as purchase limit reaches nothing even with a payment limit of 0.
    struct {
        const char *colunas;
        const char *mapas;
    } casos[] = {
        {"LIMCOMPRA = 5000, LIMPGTO = 8000", "1,2"},
        {"LIMCOMPRA = 0, LIMPGTO = 0", "1,2,3"},
        {"LIMCOMPRA = 1000, LIMPGTO = 0, Emergencial = 'S'", "1,2,3"},
        {"LIMCOMPRA = 6000, LIMPGTO = null", "1,2"},
        {"LIMCOMPRA = -1, LIMPGTO = 0", ""},
    };
    for (const auto &c : casos) {
        // Not every case names Emergencial, and the third sets it to 'S'; without this reset it
        // would carry over to the cases after it.
        operador(QStringLiteral("Emergencial = 'N'"));
        operador(QString::fromUtf8(c.colunas));
        TMontarAutorizacaoCompra janela;
        // Replaces the notice to the buyer by a record of the map's number. Each window gets its
        // own replacement, since the callback belongs to the window.
        janela.AvisarComprador = [this](int m) { avisados << m; };
        janela.btnPesquisarClick();
        EXPECT_EQ(mapas(janela).join(u','), QString::fromUtf8(c.mapas)) << c.colunas;
    }
    operador(QStringLiteral("LIMCOMPRA = 0, LIMPGTO = 0, Emergencial = 'N'"));
    TMontarAutorizacaoCompra janela;
    janela.AvisarComprador = [this](int m) { avisados << m; };
    EXPECT_TRUE(janela.rdgNao->isChecked());
    // Map 4 has Pronto at 'N' and stays out of the list until this box is ticked.
    janela.cbxNaoLiberados->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(mapas(janela).join(u','), QStringLiteral("1,2,3,4")) << "without the technical release too";
    // Choosing authorised maps also disables the emergency box. A map is listed here only when
    // none of its items is still at 'N'.
    janela.rdgSim->setChecked(true);
    EXPECT_FALSE(janela.cbxEmergenciais->isEnabled());
    janela.btnPesquisarClick();
    EXPECT_TRUE(mapas(janela).isEmpty()) << "every map still has an item not authorised";
}

TEST_F(AutorizacaoDeCompra, RecusadaAQuemNaoAutorizaMapas)
{
    operador(QStringLiteral("Autorizador = 'N', Emergencial = 'N'"));
    // The refusal comes from the constructor. It is caught by hand because the full message
    // matters: it tells the operator which right is missing and where it is granted.
    try {
        TMontarAutorizacaoCompra janela;
        janela.AvisarComprador = [this](int m) { avisados << m; };
        ADD_FAILURE() << "opened by an operator who may not authorise maps";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Você não tem permissão para autorizar mapas de cotação.\n"
                                    "O direito \"Tem permissão para autorizar nos limites abaixo\" é concedido em \"Operador: Edição\", "
                                    "página \"Financeiro\"."));
    }
    operador(QStringLiteral("Autorizador = 'N', Emergencial = 'S'"));
    EXPECT_NO_THROW(TMontarAutorizacaoCompra{}) << "an emergency authoriser opens it";
}

TEST_F(AutorizacaoDeCompra, JustificativaEmergencial)
{
    // A purchase limit of 1000 is below map 1's 2,500, so authorising with 'P' is possible only as
    // an emergency and needs a justification.
    operador(QStringLiteral("LIMCOMPRA = 1000, LIMPGTO = 0, Emergencial = 'S'"));
    TMontarAutorizacaoCompra janela;
    janela.AvisarComprador = [this](int m) { avisados << m; };
    int perguntas = 0;
    // An empty optional stands for Cancel. The callback captures it by reference, so assigning it
    // later changes the next answer without installing the callback again.
    std::optional<QString> resposta;
    janela.PedirJustificativa = [&] {
        ++perguntas;
        return resposta;
    };
    janela.btnPesquisarClick();
    ASSERT_TRUE(irAoMapa(janela, 1));
    ASSERT_TRUE(irAoItem(janela, 11));
    // Cancel: nothing written, the row as it was
    EXPECT_THROW(janela.AlterarAutorizacaoDoItem(QStringLiteral("P")), EAbort);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 11")).toString(), QStringLiteral("N"));
    EXPECT_EQ(janela.Itens().fieldByName(QStringLiteral("Autorizado")).asString(), QStringLiteral("N"));
    // OK: the text reaches the item with its emergency authoriser
    resposta = QStringLiteral("Obra parada");
    janela.AlterarAutorizacaoDoItem(QStringLiteral("P"));
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 11")).toString(), QStringLiteral("P"));
    EXPECT_EQ(valor(QStringLiteral("select Justificativa from MapcotIt where NUMMAPIT = 11")).toString(), QStringLiteral("Obra parada"));
    EXPECT_FALSE(valor(QStringLiteral("select AutorizadorEmergencial from MapcotIt where NUMMAPIT = 11")).isNull());
    EXPECT_EQ(avisados, QList<int>{1}) << "the buyer hears of an authorised item, not of a cancelled one";
    // 'L' asks nothing
    ASSERT_TRUE(irAoItem(janela, 12));
    // With the same limits, 'L' goes through without a justification, so the count of questions
    // stays at 2.
    janela.AlterarAutorizacaoDoItem(QStringLiteral("L"));
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 12")).toString(), QStringLiteral("L"));

    // the maps' popup: one question for every selected map, decided by the one under the cursor
    janela.rdgTodos->setChecked(true);
    janela.btnPesquisarClick();
    janela.grdMapcot->selectAll();
    resposta = QStringLiteral("Lote");
    // The answer is asked once and written to every item the batch changes. Item 12 moves from 'L'
    // to 'P', and items 21 and 31 from 'N'.
    janela.AutorizarMapasSelecionados(QStringLiteral("P"));
    EXPECT_EQ(perguntas, 3);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where SITAUT = 'P' and Justificativa = 'Lote'")).toInt(), 3)
        << "items 12, 21 and 31; 11 was 'P' already and is not written again";
    // The three just written plus item 11, which keeps its own text 'Obra parada'.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where SITAUT = 'P'")).toInt(), 4);
    EXPECT_EQ(avisados, (QList<int>{1, 1, 1, 2, 3})) << "once per item by hand, once per map from the list";
    // cancelled at the start: nothing
    resposta.reset();
    janela.grdMapcot->selectAll();
    janela.AutorizarMapasSelecionados(QStringLiteral("N"));
    // The four items of maps 1 to 3 plus item 41, whose map isn't listed and was at 'N' from the
    // start.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where SITAUT = 'N'")).toInt(), 5) << "'N' asks nothing";
    // Searches again so that the rows hold the 'N' just written before the next batch starts from
    // them.
    janela.btnPesquisarClick();
    janela.grdMapcot->selectAll();
    janela.AutorizarMapasSelecionados(QStringLiteral("P"));
    // One question for three maps, and its cancellation stops the whole batch before the first
    // item, so no 'P' is written.
    EXPECT_EQ(perguntas, 4);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where SITAUT = 'P'")).toInt(), 0);
}

TEST_F(AutorizacaoDeCompra, AlteradoPorOutroUsuarioEValorRelido)
{
    operador(QStringLiteral("LIMCOMPRA = 5000, LIMPGTO = 8000"));
    TMontarAutorizacaoCompra janela;
    janela.AvisarComprador = [this](int m) { avisados << m; };
    janela.btnPesquisarClick();
    ASSERT_TRUE(irAoMapa(janela, 1));
    ASSERT_TRUE(irAoItem(janela, 11));
    // Plays the other user: the row in the window still says 'N' while the table now says 'P'. The
    // window compares the two before writing and refuses when they differ.
    empresa(QStringLiteral("update MapcotIt set SITAUT = 'P' where NUMMAPIT = 11"));
    try {
        janela.AlterarAutorizacaoDoItem(QStringLiteral("L"));
        ADD_FAILURE() << "a change made meanwhile was overwritten";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Campo Autorizado foi alterado por outro usuário de 'N' para 'P'. Refaça a "
                                                                 "pesquisa e tente autorizar(ou desautorizar) este item novamente"));
    }
    // The other user's value must survive the refusal.
    EXPECT_EQ(valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 11")).toString(), QStringLiteral("P"));

    // a bid raised beyond the limit after the search
    ASSERT_TRUE(irAoItem(janela, 12));
    // The window was filled when map 1 was worth 2,500. It is now 1500 + 9000 = 10,500, beyond
    // both limits, so the change is refused only because the value is read again at the moment of
    // writing.
    empresa(QStringLiteral("update MapcotSI set PAGAR = 9000 where NUMMAPIT = 12"));
    EXPECT_THROW(janela.AlterarAutorizacaoDoItem(QStringLiteral("P")), EErro);
    EXPECT_EQ(valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 12")).toString(), QStringLiteral("N"));
    // The map is still over the limits, yet setting 'N' goes through, so an operator can withdraw
    // an authorisation on a map too large to grant.
    EXPECT_NO_THROW(janela.AlterarAutorizacaoDoItem(QStringLiteral("N"))) << "taking an authorisation away is never beyond a limit";
}

TEST_F(AutorizacaoDeCompra, PagaveisSeguemALiberacao)
{
    // order 1 from items 11 and 21; payable 100 carries both lines, payable 101 only item 11's
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL) values (1, 1, '001')"));
    // Both order lines are for product 10, so only the complement, 'A' or 'B', tells the payables'
    // lines apart. NUMMAPIT links each order line to its map item.
    empresa(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, NUMMAPIT, COMPLEMENT) values (1, 10, 5, 11, 'A'), (1, 10, 1, 21, 'B')"));
    empresa(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALORLCTO, SITAUTQUI) values (100, 1, 60, 'N'), (101, 1, 50, 'N')"));
    empresa(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, PEDIDO, COMPLEMENT) values "
                           "(100, 10, 5, 1, 'A'), (100, 10, 1, 1, 'B'), (101, 10, 5, 1, 'A')"));
    // 'P' authorises the purchase but doesn't release the payment; that takes 'L'. Item 21
    // therefore holds back every payable that carries its line.
    empresa(QStringLiteral("update MapcotIt set SITAUT = 'P' where NUMMAPIT = 21"));
    // Payable 100 also carries item 11's line but is left out, because item 21 on it isn't
    // released.
    EXPECT_EQ(cm::PagaveisDoItemDoMapa(ModuloDados->Empresa, 11), std::vector<int>{101});
    // Runs once with no payment limit and once with one of 10,000, which covers map 1's 2,500. The
    // payables and the item go back to 'N' on each pass, since the previous one ends with item 11
    // at 'P'.
    for (const char *limites : {"LIMCOMPRA = 0, LIMPGTO = 0", "LIMCOMPRA = 0, LIMPGTO = 10000"}) {
        empresa(QStringLiteral("update DOCPAG set SITAUTQUI = 'N'"));
        empresa(QStringLiteral("update MapcotIt set SITAUT = 'N' where NUMMAPIT = 11"));
        operador(QString::fromUtf8(limites));
        TMontarAutorizacaoCompra janela;
        janela.AvisarComprador = [this](int m) { avisados << m; };
        janela.rdgTodos->setChecked(true);
        janela.btnPesquisarClick();
        ASSERT_TRUE(irAoMapa(janela, 1));
        ASSERT_TRUE(irAoItem(janela, 11));
        janela.AlterarAutorizacaoDoItem(QStringLiteral("L"));
        EXPECT_EQ(valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = 101")).toString(), QStringLiteral("S")) << limites;
        EXPECT_EQ(valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = 100")).toString(), QStringLiteral("N"))
            << limites << ": another item of it is still pending";
        // Stepping back from 'L' to 'P' keeps the purchase authorised but withdraws the payment,
        // so the payable loses its release.
        janela.AlterarAutorizacaoDoItem(QStringLiteral("P"));
        EXPECT_EQ(valor(QStringLiteral("select SITAUTQUI from DOCPAG where NUMINT = 101")).toString(), QStringLiteral("N")) << limites;
    }
}

TEST_F(AutorizacaoDeCompra, ValoresDaPropostaEParcelasConferidas)
{
    // The fixture leaves VALOR empty, and the value to pay is recalculated from it: 1500 plus the
    // freight typed below.
    empresa(QStringLiteral("update MapcotSI set VALOR = 1500 where NUMMAPIT = 11 and FORNECEDOR = 1"));
    const int proposta = valor(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = 11 and FORNECEDOR = 1")).toInt();
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-05-01', 750), (%1, '2026-06-01', 750)").arg(proposta));
    // Smallest and largest stored instalment as one text. With two instalments this shows both
    // values, whatever order they are read in.
    const auto parcelas = [&] {
        return valor(QStringLiteral("select min(Valor) from MapcotSIVC where NUMMAPSI = %1").arg(proposta)).toString() + u'/'
               + valor(QStringLiteral("select max(Valor) from MapcotSIVC where NUMMAPSI = %1").arg(proposta)).toString();
    };
    TMontarAutorizacaoCompra janela;
    janela.AvisarComprador = [this](int m) { avisados << m; };
    janela.btnPesquisarClick();
    ASSERT_TRUE(irAoMapa(janela, 1));
    ASSERT_TRUE(irAoItem(janela, 11));
    ASSERT_TRUE(janela.Propostas().locate(QStringLiteral("NUMMAPSI"), proposta));
    // freight: the value to pay and the instalments follow
    db::Dataset &p = janela.Propostas();
    // Posting the row is what sets off the recalculation: 1500 + 100 = 1600 to pay, and the two
    // instalments of 750 become 800 each. The row in the window and the tables must agree
    // afterwards.
    p.edit();
    p.fieldByName(QStringLiteral("Frete")).setValue(100.0);
    p.post();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select PAGAR from MapcotSI where NUMMAPSI = %1").arg(proposta)).toDouble(), 1600.0);
    EXPECT_DOUBLE_EQ(p.fieldByName(QStringLiteral("Valor total")).asFloat(), 1600.0);
    EXPECT_EQ(parcelas(), QStringLiteral("800/800"));

    // an instalment typed that no longer adds up: No drops it, Yes keeps the operator on it
    db::Dataset &v = janela.Parcelas();
    ASSERT_EQ(v.recordCount(), 2);
    v.first();
    v.edit();
    // 700 + 800 = 1500 no longer matches the 1600 to pay. Posting leaves the change pending until
    // VerificarParcelas decides whether it is written or dropped.
    v.fieldByName(QStringLiteral("Valor")).setValue(700.0);
    v.post();
    EXPECT_TRUE(janela.ParcelasAlteradas());
    presenter.answers = {ui::ModalResult::Yes};
    // Yes means "let me correct it": EAbort stops whatever the operator was about to do, and the
    // pending change is kept.
    EXPECT_THROW(janela.VerificarParcelas(), EAbort);
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_EQ(presenter.texts().last(), QString::fromUtf8("Valor total dos vencimentos é de 1.500,00 e não confere com o valor a pagar que é de "
                                                          "1.600,00. Corrigir ?"));
    presenter.answers = {ui::ModalResult::No};
    // No throws the pending change away; the stored 800/800 is untouched and nothing is left to
    // check.
    janela.VerificarParcelas();
    EXPECT_EQ(parcelas(), QStringLiteral("800/800"));
    EXPECT_FALSE(janela.ParcelasAlteradas());
    // one that adds up is written without a question
    janela.Parcelas().close();
    janela.Parcelas().open();
    v.first();
    v.edit();
    v.fieldByName(QStringLiteral("Valor")).setValue(700.0);
    v.post();
    v.next();
    v.edit();
    // 700 + 900 = 1600 equals the value to pay.
    v.fieldByName(QStringLiteral("Valor")).setValue(900.0);
    v.post();
    // The number of messages before the check; if it is the same afterwards, no question was
    // shown.
    const int perguntas = presenter.texts().size();
    janela.VerificarParcelas();
    EXPECT_EQ(presenter.texts().size(), perguntas);
    EXPECT_EQ(parcelas(), QStringLiteral("700/900"));
}

TEST_F(AutorizacaoDeCompra, EMailAoCompradorDoMapa)
{
    // Only the part up to the first backslash, the domain, is removed, so a second backslash stays
    // in the name. The doubled backslashes in the source are single characters in the string.
    for (const auto &[login, nome] : {std::pair{"EMPRESA\\ana", "ana"}, std::pair{"ana", "ana"}, std::pair{"A\\B\\c", "B\\c"}})
        EXPECT_EQ(cm::NomeDoComprador(QString::fromUtf8(login)), QString::fromUtf8(nome)) << login;
    empresa(QStringLiteral("insert into OPERADOR (Numero, NOME, EMAIL) values (90, 'ana', 'ana@exemplo.com.br')"));
    // The login carries the domain while the operator is registered as plain 'ana', so the address
    // is found only through the shortened name.
    empresa(QStringLiteral("update MAPCOT set Operador = 'EMPRESA\\ana' where NUMMAP = 1"));
    TMensagemEMailParaCompradorDoMapa janela;
    janela.Iniciar(1);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Mapa nº 1 foi autorizado"));
    EXPECT_EQ(janela.edtPara->text(), QStringLiteral("ana@exemplo.com.br"));
    // The address comes from the operator's record and can't be typed over in this window.
    EXPECT_FALSE(janela.edtPara->isEnabled());
    // Subject and text hold markers in the fields, and the final wording exists only after
    // SubstituirMarcadores, so both are compared after it.
    EXPECT_EQ(janela.SubstituirMarcadores(janela.edtAssunto->text()), QString::fromUtf8("Mapa nº 1 foi autorizado"));
    EXPECT_TRUE(janela.SubstituirMarcadores(janela.edtTexto->toPlainText())
                    .startsWith(QString::fromUtf8("Prezado ana,\n\nMapa nº 1 foi autorizado, favor providenciar a compra")))
        << janela.SubstituirMarcadores(janela.edtTexto->toPlainText()).toStdString();
    // Map 2 was created without an Operador, so there is no name to look an address up by.
    TMensagemEMailParaCompradorDoMapa semComprador;
    semComprador.Iniciar(2);
    EXPECT_TRUE(semComprador.edtPara->text().isEmpty()) << "a map without a login reaches no one";
}

// Each level opens inside the one above, under its row: a map its items with the last purchase
// beside them, an item its bids, a bid its instalments; closing a bid's instalments that no
// longer add up asks first, and Yes keeps them open.
TEST_F(AutorizacaoDeCompra, DetalhesAbertosDentroDaLista)
{
    empresa(QStringLiteral("update MapcotSI set VALOR = 1500, PAGAR = 1500 where NUMMAPIT = 11 and FORNECEDOR = 1"));
    const int proposta = valor(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = 11 and FORNECEDOR = 1")).toInt();
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '2026-05-01', 750), (%1, '2026-06-01', 750)").arg(proposta));
    TMontarAutorizacaoCompra janela;
    // The window is really shown and its events processed, because widths and the nesting of the
    // grids are checked below.
    janela.show();
    janela.btnPesquisarClick();
    QApplication::processEvents();
    // isHidden() tells whether the widget itself was hidden, whatever its ancestors' state;
    // isVisible() would also be false when only a parent is hidden.
    EXPECT_TRUE(janela.grdMapcotIt->isHidden()) << "closed until its map is expanded";
    EXPECT_TRUE(janela.pnlUltimaCompra->isHidden());
    ASSERT_TRUE(irAoMapa(janela, 1));
    // recNo counts from 1 and the expander's rows from 0, hence the subtraction, here and on the
    // levels below.
    janela.exbMapcot->Expandir(janela.Mapas().recNo() - 1);
    EXPECT_FALSE(janela.grdMapcotIt->isHidden());
    // The items' grid becomes a child of the maps' viewport, and each deeper level does the same
    // in the grid above it.
    EXPECT_EQ(janela.grdMapcotIt->parentWidget(), janela.grdMapcot->viewport());
    EXPECT_FALSE(janela.pnlUltimaCompra->isHidden());
    EXPECT_EQ(janela.grdMapcotIt->width(), janela.width() - 32);
    ASSERT_TRUE(irAoItem(janela, 11));
    janela.exbMapcotIt->Expandir(janela.Itens().recNo() - 1);
    EXPECT_EQ(janela.grdMapcotSI->parentWidget(), janela.grdMapcotIt->viewport());
    // Each level's width is measured from the window, and deeper levels leave more room for the
    // indentation.
    EXPECT_EQ(janela.grdMapcotSI->width(), janela.width() - 60);
    ASSERT_TRUE(janela.Propostas().locate(QStringLiteral("NUMMAPSI"), proposta));
    janela.exbMapcotSI->Expandir(janela.Propostas().recNo() - 1);
    EXPECT_EQ(janela.grdMapcotSIVC->parentWidget(), janela.grdMapcotSI->viewport());
    EXPECT_FALSE(janela.grdMapcotSIVC->isHidden());
    ASSERT_EQ(janela.grdMapcotSIVC->model()->rowCount(), 2);

    db::Dataset &v = janela.Parcelas();
    v.first();
    v.edit();
    // 700 + 750 = 1450 against the 1500 to pay; no freight is added in this test.
    v.fieldByName(QStringLiteral("Valor")).setValue(700.0);
    v.post();
    presenter.answers = {ui::ModalResult::Yes};
    // Closing runs the instalments' check first. On Yes it raises EAbort before anything is
    // hidden, so the level stays expanded with its grid on screen.
    EXPECT_THROW(janela.exbMapcotSI->Recolher(), EAbort);
    EXPECT_TRUE(janela.exbMapcotSI->Expandido()) << "Yes keeps the instalments open";
    EXPECT_FALSE(janela.grdMapcotSIVC->isHidden());
    EXPECT_TRUE(presenter.texts().last().startsWith(QString::fromUtf8("Valor total dos vencimentos é de 1.450,00")))
        << presenter.texts().last().toStdString();
    presenter.answers = {ui::ModalResult::No};
    // On No the odd instalment is dropped and the closing goes through.
    janela.exbMapcotSI->Recolher();
    EXPECT_FALSE(janela.exbMapcotSI->Expandido());
    EXPECT_TRUE(janela.grdMapcotSIVC->isHidden());

    // closing the map closes the last purchase with it; a new search closes every map
    janela.exbMapcot->Recolher();
    EXPECT_TRUE(janela.grdMapcotIt->isHidden());
    EXPECT_TRUE(janela.pnlUltimaCompra->isHidden());
    janela.exbMapcot->Expandir(0);
    EXPECT_TRUE(janela.exbMapcot->Expandido());
    // A new search replaces the rows, so the expanded level is closed, and the last-purchase panel
    // with it.
    janela.btnPesquisarClick();
    EXPECT_FALSE(janela.exbMapcot->Expandido());
    EXPECT_TRUE(janela.pnlUltimaCompra->isHidden());
}

}
