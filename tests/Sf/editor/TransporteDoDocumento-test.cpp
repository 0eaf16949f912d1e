// The transport document's value from its freight data or the company's formula, the goods
// value kept by the invoices it carries, its customer from the taker, the route's price and
// the extra-data inspector.
#include "Sf/editor/TransporteDoDocumento.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "../ParametroDaEmpresa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLayout>
#include <QTabWidget>

#include <memory>

namespace transportedodocumento_teste {

TEST(ValorDoConhecimento, PesoVezesFreteMaisDespesasMenosICMSST)
{
    struct Caso {
        sf::FreteDoConhecimento Frete;
        double Valor;
    } casos[] = {
        {{.Peso = 1000, .Frete = 0.12, .Despesas = 20, .Pedagio = 10, .Seguro = 5, .ICMSSTIncluso = 2}, 153.00},
        {{.Peso = 333, .Frete = 0.015}, 5.00},   // 4.995 to the cent
        {{.ICMSSTIncluso = 3}, -3.00},
        {{}, 0},
    };
    for (const Caso &c : casos)
        EXPECT_NEAR(sf::ValorDoConhecimento(c.Frete), c.Valor, 1e-9) << c.Frete.Peso << " " << c.Frete.Frete;
}

TEST(TomadorDoConhecimento, PeloIndicadorDoCTe)
{
    const QVariant remetente(11), destinatario(12), consignatario(13), nulo;
    struct Caso {
        const char *Indicador;
        QVariant Consignatario;
        int Tomador;
    } casos[] = {
        {"0", consignatario, 11}, {"3", consignatario, 12}, {"4", consignatario, 13},
        {"4", nulo, 0},           {"4", QVariant(0), 0},    {"1", consignatario, 0}, {"", consignatario, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::TomadorDoConhecimento(QString::fromLatin1(c.Indicador), remetente, destinatario, c.Consignatario), c.Tomador)
            << c.Indicador;
}

class TransporteNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ExpValorConTrp", nullptr));
        ModuloDados->Empresa.execute(QStringLiteral(
            "insert into REGIAO (CODREGIAO, DESCRICAO, DESTINO, PRECOFRETE) values ('R1', 'Litoral', 'Santos', 0.25)"));
    }
    void TearDown() override
    {
        if (ModuloDados)
            sf_teste::DefinirParametroDaEmpresa("ExpValorConTrp", nullptr);
        ModuloConectado::TearDown();
    }
    std::unique_ptr<TEdicaoDocFinanceiro> Novo()
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 21, 1, QStringLiteral("DOCREC"));
        EXPECT_FALSE(e->NaoInicializado());
        e->Interativo = true;
        if (!e->TabelaEdicao.isEditing())
            e->TabelaEdicao.edit();
        return e;
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
};

TEST_F(TransporteNoEditor, OValorSegueOFreteEAPrimeiraPesagemAQuantidade)
{
    auto e = Novo();
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "VALUNITRP", 0.12);
    Por(m, "PEDAGIO", 10);
    Por(m, "SEGURO", 5);
    Por(m, "DESPESAS", 20);
    Por(m, "ICMSSTINC", 2);
    Por(m, "PESOLIQ", 1000);
    EXPECT_NEAR(Num(m, "VALORLCTO"), 153.00, 1e-9);
    EXPECT_NEAR(Num(m, "QTDETRP"), 1000, 1e-9);
    // a later weight leaves the quantity carried alone; FCP only computes again
    Por(m, "PESOLIQ", 500);
    EXPECT_NEAR(Num(m, "VALORLCTO"), 93.00, 1e-9);
    EXPECT_NEAR(Num(m, "QTDETRP"), 1000, 1e-9);
    Por(m, "FCP", 7);
    EXPECT_NEAR(Num(m, "VALORLCTO"), 93.00, 1e-9);
}

TEST_F(TransporteNoEditor, AFormulaDaEmpresaDaOPesoVezesOFreteAoCentavo)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ExpValorConTrp", "Peso * Frete"));
    auto e = Novo();
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "DESPESAS", 20);  // not a term of this formula
    Por(m, "VALUNITRP", 0.37);
    Por(m, "PESOLIQ", 1234.5);
    EXPECT_NEAR(Num(m, "VALORLCTO"), 456.77, 1e-9);
    // a formula that cannot be evaluated raises and leaves the value
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ExpValorConTrp", "Peso * Inexistente"));
    EXPECT_ANY_THROW(sf::CalcValorTotalCTransp(*e, nullptr));
    EXPECT_NEAR(Num(m, "VALORLCTO"), 456.77, 1e-9);
}

TEST_F(TransporteNoEditor, AsNotasTransportadasSomamAsDiferencasNaMercadoria)
{
    auto e = Novo();
    db::Dataset *origens = e->Conjunto(QStringLiteral("qryDocori"));
    ASSERT_TRUE(origens && origens->isActive());
    origens->append();
    Por(*origens, "VALOR", 100.0);
    origens->post();
    Por(e->TabelaEdicao, "VALMERCTRP", 100.0);
    const struct {
        double Valor, Mercadoria;
    } passos[] = {{150, 150}, {100, 100}, {100, 100}};
    for (const auto &p : passos) {
        sf::ExecutarAntesDeAlterarDocori(*e);
        Por(*origens, "VALOR", p.Valor);
        origens->post();
        sf::ExecutarDepoisDeAlterarDocori(*e);
        EXPECT_NEAR(Num(e->TabelaEdicao, "VALMERCTRP"), p.Mercadoria, 1e-9) << p.Valor;
    }
    // only the key typed: nothing changes
    sf::ExecutarAntesDeAlterarDocori(*e);
    Por(*origens, "ChaveNFE", QStringLiteral("35260512345678000199550010000012341000012345"));
    origens->post();
    sf::ExecutarDepoisDeAlterarDocori(*e);
    EXPECT_NEAR(Num(e->TabelaEdicao, "VALMERCTRP"), 100, 1e-9);
    EXPECT_EQ(sf::AtualizarTotalizadorDocori(*e), QStringLiteral("100,00"));
    // the origins' grid gets the total whenever one of that name is in the editor, one made
    // after a first ask without it and one made anew in its place
    for (int vez = 0; vez < 2; ++vez) {
        auto *grade = new QWidget(e.get());
        grade->setObjectName(QStringLiteral("grdDocori"));
        Por(e->TabelaEdicao, "VALMERCTRP", 120.0 + vez);
        sf::AtualizarTotalizadorDocori(*e);
        EXPECT_EQ(grade->property("RodapeVALOR").toString(), vez ? QStringLiteral("121,00") : QStringLiteral("120,00"));
        delete grade;
    }
    // an absence is remembered only while no widget joins the editor: a page made after a search
    // without the grid, asked again while still empty, then given the grid, deep inside it
    auto *pagina = new QWidget(e.get());
    EXPECT_EQ(e->FilhoPeloNome(QStringLiteral("grdDocori")), nullptr);
    auto *painel = new QWidget(pagina);
    EXPECT_EQ(e->FilhoPeloNome(QStringLiteral("grdDocori")), nullptr);
    auto *grade = new QWidget(painel);
    grade->setObjectName(QStringLiteral("grdDocori"));
    Por(e->TabelaEdicao, "VALMERCTRP", 130.0);
    sf::AtualizarTotalizadorDocori(*e);
    EXPECT_EQ(grade->property("RodapeVALOR").toString(), QStringLiteral("130,00")) << "a grid added later is found";
    delete pagina;
    EXPECT_EQ(e->FilhoPeloNome(QStringLiteral("grdDocori")), nullptr) << "gone with its page";
}

TEST_F(TransporteNoEditor, OTomadorDaOClienteEARotaOPreco)
{
    for (int n : {21, 22, 23})
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Parte %1')").arg(n));
    auto e = Novo();
    db::Dataset &m = e->TabelaEdicao;
    Por(m, "REMETENTE", 21);
    Por(m, "DESTINAT", 22);
    Por(m, "TomadorCTE", QStringLiteral("0"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 21);
    Por(m, "TomadorCTE", QStringLiteral("3"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 22);
    // "other" without a consignee, then an indicator of none: no customer
    Por(m, "TomadorCTE", QStringLiteral("4"));
    EXPECT_TRUE(m.fieldByName(QStringLiteral("CLIENTE")).isNull());
    Por(m, "TomadorCTE", QStringLiteral("3"));
    Por(m, "TomadorCTE", QStringLiteral("1"));
    EXPECT_TRUE(m.fieldByName(QStringLiteral("CLIENTE")).isNull());

    Por(m, "PESOLIQ", 100);
    Por(m, "ROTA", QStringLiteral("R1"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("LOCLIMITE")).asString(), QStringLiteral("Santos"));
    EXPECT_NEAR(Num(m, "VALUNITRP"), 0.25, 1e-9);
    EXPECT_NEAR(Num(m, "VALORLCTO"), 25.00, 1e-9);
    // a route not in the table changes nothing
    Por(m, "ROTA", QStringLiteral("R9"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("LOCLIMITE")).asString(), QStringLiteral("Santos"));
    EXPECT_NEAR(Num(m, "VALUNITRP"), 0.25, 1e-9);
}

// The parties typed before the payer clear the customer and bring nothing; the payer's own
// classification comes as its registration stands when it is chosen.
TEST_F(TransporteNoEditor, AClassificacaoDoTomadorVemDoCadastroQuandoEleEEscolhido)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('7', 'Fretes')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (31, 'Parte 31')"));
    auto e = Novo();
    db::Dataset &m = e->TabelaEdicao;
    db::Dataset *ev = e->Conjunto(QStringLiteral("qryDocpagev"));
    ASSERT_TRUE(ev && ev->isActive());
    Por(m, "REMETENTE", 31);
    Por(m, "DESTINAT", 31);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("CLIENTE")).isNull());
    EXPECT_TRUE(ev->isEmpty());
    // given after the editor opened
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CONTAEV = '7' where NUMCAD = 31"));
    Por(m, "TomadorCTE", QStringLiteral("0"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 31);
    ASSERT_FALSE(ev->isEmpty());
    EXPECT_EQ(ev->fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("7"));
}

TEST_F(TransporteNoEditor, OInspetorMostraOsCamposDoConjuntoAPartirDoIndice)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select NUMINT, VALORLCTO, HISTORICO from DOCREC where 1=0"));
    d.open();
    TInspetorDeDados inspetor;
    inspetor.AdicionarLinha(QStringLiteral("antiga"), QStringLiteral("antiga"));
    sf::PreencherInspetorDeCampos(d, inspetor, 1);
    ASSERT_EQ(inspetor.count(), 2);
    EXPECT_EQ(inspetor.line(0).name(), QStringLiteral("VALORLCTO"));
    EXPECT_EQ(inspetor.line(1).name(), QStringLiteral("HISTORICO"));
}

// The sale's extras inspector is made only when its tab shows or a rule asks for it by name; its
// data set hides the link column from the start, and once made it shows the other columns.
TEST_F(TransporteNoEditor, OInspetorDosExtrasFeitoQuandoPrecisa)
{
    ModuloDados->Empresa.execute(QStringLiteral("alter table DOCRECVendaX add Garantia varchar(20)"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasVenda", "S"));
    for (const bool pelaRegra : {true, false}) {
        SCOPED_TRACE(pelaRegra ? "asked for by a rule" : "shown");
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Dataset *extras = e->Conjunto(QStringLiteral("qryDOCRECVendaX"));
        ASSERT_TRUE(extras && e->tbsDadosComplementares);
        EXPECT_TRUE(e->ConteudoAdiado(e->tbsDadosComplementares));
        EXPECT_FALSE(e->findChild<TInspetorDeDados *>(QStringLiteral("dtiVendaX")));
        if (!extras->isActive())
            extras->open();
        EXPECT_FALSE(extras->fieldByName(QStringLiteral("NUMINTX")).visible());
        TInspetorDeDados *inspetor = nullptr;
        if (pelaRegra) {
            inspetor = qobject_cast<TInspetorDeDados *>(e->FilhoPeloNome(QStringLiteral("dtiVendaX")));
        } else {
            e->show();
            for (QWidget *p = e->tbsDadosComplementares; p && p != e.get(); p = p->parentWidget())
                if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    abas->setCurrentWidget(p);
            EXPECT_TRUE(e->tbsDadosComplementares->isVisible());
            inspetor = e->findChild<TInspetorDeDados *>(QStringLiteral("dtiVendaX"));
        }
        ASSERT_TRUE(inspetor);
        // asked for by name, the tab's other late controls still wait
        EXPECT_EQ(e->ConteudoAdiado(e->tbsDadosComplementares), pelaRegra);
        EXPECT_TRUE(e->tbsDadosComplementares->isAncestorOf(inspetor));
        // in the tab's layout where it was first placed: what joined later stays below it
        if (QWidget *painel = e->findChild<QWidget *>(QStringLiteral("pnlSetorTurno"))) {
            QLayout *l = e->tbsDadosComplementares->layout();
            ASSERT_TRUE(l);
            EXPECT_GE(l->indexOf(painel), 0);
            EXPECT_LT(l->indexOf(inspetor), l->indexOf(painel));
        }
        ASSERT_EQ(inspetor->count(), 1);
        EXPECT_EQ(inspetor->line(0).name().toUpper(), QStringLiteral("GARANTIA"));
        // filled again at the next open
        extras->close();
        extras->open();
        EXPECT_EQ(inspetor->count(), 1);
    }
    sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasVenda", nullptr);
}

// The sector and shift lookups share the extras' tab and wait for it like its inspector, in
// whichever order the two are made: nothing beforehand, then each in its own place of the tab's
// layout and of the focus chain, the combos showing the document's values.
TEST_F(TransporteNoEditor, SetorETurnoFeitosQuandoPrecisa)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasVenda", "S"));
    enum class Primeiro { Inspetor, Setor, Guia };
    QStringList cadeia;
    for (const Primeiro primeiro : {Primeiro::Inspetor, Primeiro::Setor, Primeiro::Guia}) {
        SCOPED_TRACE(primeiro == Primeiro::Inspetor ? "the inspector first" : primeiro == Primeiro::Setor ? "the sector first" : "shown");
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        QWidget *guia = e->tbsDadosComplementares;
        ASSERT_TRUE(guia && e->TabelaEdicao.findField(QStringLiteral("Setor")));
        EXPECT_TRUE(e->ConteudoAdiado(guia));
        for (const char *nome : {"pnlSetorTurno", "edtSetor", "edtTurno", "dtiVendaX"})
            EXPECT_FALSE(e->findChild<QWidget *>(QString::fromLatin1(nome))) << nome << " made beforehand";
        e->TabelaEdicao.fieldByName(QStringLiteral("Setor")).setValue(QStringLiteral("Norte"));
        if (primeiro == Primeiro::Guia) {
            e->show();
            for (QWidget *p = guia; p && p != e.get(); p = p->parentWidget())
                if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    abas->setCurrentWidget(p);
            EXPECT_TRUE(guia->isVisible());
        } else {
            const char *um = primeiro == Primeiro::Inspetor ? "dtiVendaX" : "edtSetor";
            const char *outro = primeiro == Primeiro::Inspetor ? "edtSetor" : "dtiVendaX";
            ASSERT_TRUE(e->FilhoPeloNome(QString::fromLatin1(um)));
            EXPECT_FALSE(e->findChild<QWidget *>(QString::fromLatin1(outro))) << "only what was asked for";
            ASSERT_TRUE(e->FilhoPeloNome(QString::fromLatin1(outro)));
        }
        EXPECT_FALSE(e->ConteudoAdiado(guia));
        QWidget *painel = e->findChild<QWidget *>(QStringLiteral("pnlSetorTurno"));
        QWidget *inspetor = e->findChild<QWidget *>(QStringLiteral("dtiVendaX"));
        auto *setor = e->findChild<TDBEdicaoPesquisa *>(QStringLiteral("edtSetor"));
        ASSERT_TRUE(painel && inspetor && setor && e->findChild<QWidget *>(QStringLiteral("edtTurno")));
        EXPECT_EQ(painel->parentWidget(), guia);
        EXPECT_EQ(painel->isVisible(), primeiro == Primeiro::Guia);
        QLayout *l = guia->layout();
        ASSERT_TRUE(l);
        EXPECT_GE(l->indexOf(inspetor), 0);
        EXPECT_EQ(l->indexOf(painel), l->indexOf(inspetor) + 1) << "the panel right below the inspector";
        EXPECT_EQ(l->count(), l->indexOf(painel) + 1) << "no place kept left behind";
        // what Tab walks through is the same whichever was made first: each where it would have
        // been made, the sector just before the shift
        QStringList nomes;
        for (QWidget *w = e->nextInFocusChain(); w && w != e.get(); w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                nomes << w->objectName();
        EXPECT_EQ(nomes.count(QStringLiteral("edtSetor")), 1);
        EXPECT_EQ(nomes.indexOf(QStringLiteral("edtTurno")), nomes.indexOf(QStringLiteral("edtSetor")) + 1);
        if (cadeia.isEmpty())
            cadeia = nomes;
        EXPECT_EQ(nomes, cadeia);
        EXPECT_EQ(setor->currentText(), QStringLiteral("Norte"));
        e->TabelaEdicao.fieldByName(QStringLiteral("Setor")).setValue(QStringLiteral("Sul"));
        EXPECT_EQ(setor->currentText(), QStringLiteral("Sul"));
    }
    sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasVenda", nullptr);
}

// The lookup of transport documents no payment receipt pays yet: the others stay out.
TEST_F(TransporteNoEditor, ConhecimentosSemRPA)
{
    ModuloDados->Geral.execute(QString::fromUtf8(
        "insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Remetente'), (2, 'Destinatário')"));
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Garagem', '001')\n"
        "insert into DOCREC (NUMINT, TIPO, CODDOC, NUMDOC, SERDOC, DATAEMI, VALORLCTO, REMETENTE, DESTINAT, LOCAL) values "
        "(11, 'Conhecimento de transporte', 'CTe ', 45, '1', '2026-05-10', 153, 1, 2, '001'), "
        "(12, 'Conhecimento de transporte', 'CTe', 46, null, '2026-05-11', 10, 1, null, '001')\n"
        "insert into DOCREC (NUMINT, TIPO, CODDOC, NUMDOC, DATAEMI, VALORLCTO, NumintRPA) values "
        "(13, 'Conhecimento de transporte', 'CTe', 47, '2026-05-12', 20, 99), (14, 'Venda', 'NFe', 48, '2026-05-12', 30, null)"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sf::SqlDosConhecimentosSemRPA());
    d.open();
    QStringList linhas;
    for (d.first(); !d.eof(); d.next())
        linhas << QStringList{d.fieldByName(QStringLiteral("Numint")).asString(), d.fieldByName(QStringLiteral("Documento")).asString(),
                              d.fieldByName(QStringLiteral("Nome do remetente")).asString(),
                              d.fieldByName(QString::fromUtf8("Nome do destinatário")).asString(),
                              d.fieldByName(QStringLiteral("descloc")).asString()}
                      .join(u'|');
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("11|CTe 45 1|Remetente|Destinatário|Garagem"),
                                   QStringLiteral("12|CTe 46 |Remetente||Garagem")}));
    // the lookup window is titled by the dictionary's caption of the receivables
    auto e = Novo();
    sf::edtNumintCTRPAMenuLookup(*e);
    QList<TConsultaTabela *> consultas;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TConsultaTabela *>(w))
            consultas << c;
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_EQ(consultas[0]->TituloDaJanela, QStringLiteral("Documentos a receber: Consulta"));
    EXPECT_EQ(consultas[0]->ptrPesquisa->recordCount(), 2);
    delete consultas[0];
}

} // namespace transportedodocumento_teste
