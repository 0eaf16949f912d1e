/*
 * Drives the financial document editor, TEdicaoDocFinanceiro, on a test database and checks its
 * widgets, the data sets behind them and the rows left in the tables. A test makes its settings
 * and stores its rows first, then builds the editor they are meant for with Editor and, where it
 * needs a stored record, positions it with Carregar. Widgets are asked isHidden and not isVisible,
 * because in a window that has not been shown isVisible is false for all of them. Tests about
 * browsing compare dumps of the document tables taken before and after.
 */
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/itens/ItensDeDocumento.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/RegistroSf.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/TabSheet.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace sf;

namespace edicaodocfinanceiro_teste {

// Gives the tests a connected database, a known state of the switches, and helpers that build an
// editor, store a document and load it.
class EditorNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The switches outlive a single test, so they are cleared here as well as in TearDown:
        // here against what ran earlier, there so that what a test turns on, such as customisation
        // 17 or 24, does not reach the next one.
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
        ModuloConectado::TearDown();
    }

    // A company parameter, wherever the parameter tables keep it.
    void Parametro(const char *coluna, const char *valor)
    {
        // A fatal assertion leaves just this helper: an unknown column marks the test as failed,
        // but the calling test goes on with the parameter unset.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }

    // Built without a parent, so the returned pointer is the sole owner and resetting it closes
    // the editor. Mode 1 is the editing window, mode 2 the maintenance one. An editor that refuses
    // to start is still returned; callers ask NaoInicializado before using it.
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, int modo, const char *tabela)
    {
        return std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, modo, QString::fromLatin1(tabela));
    }

    // Walks all the pages, since a hidden one still counts in the tab widget, and keeps the order
    // of the tabs, on which the check that tbsPrincipal comes first relies.
    static QStringList GuiasVisiveis(const TEdicaoDocFinanceiro &e)
    {
        QStringList r;
        for (int i = 0; i < e.pgcInfo->count(); ++i)
            if (ui::isPageVisible(e.pgcInfo->widget(i)))
                r << e.pgcInfo->widget(i)->objectName();
        return r;
    }

    static QString Legenda(const QWidget *guia)
    {
        // The cast is not checked at run time, so the widget passed must really be a ui::TabSheet.
        return static_cast<const ui::TabSheet *>(guia)->caption();
    }

    static bool TemColuna(const ui::DatasetGrid &grade, const QString &campo)
    {
        // An entry of selected() is a text with parts separated by tabs, the field name first.
        // Just that part is compared, ignoring case, so a field name that appears in a column's
        // title does not count.
        for (const QString &s : grade.selected())
            if (s.section(u'\t', 0, 0).compare(campo, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // Every row of the document tables, to tell that browsing wrote nothing.
    QString Conteudo()
    {
        // Fields end with a bar and tables with a line break, so a changed value, an added row and
        // a removed row all alter the text. A table missing from the list is not watched.
        QString r;
        for (const char *t : {"DOCREC", "DOCPAG", "DOCRECIT", "DOCPAGIT", "DOCRECCC", "DOCPAGCC", "CamposLivresPag"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            // Sorted by the first column, so that two dumps of the same rows can be compared as
            // text.
            d.setSql(QStringLiteral("select * from %1 order by 1").arg(QString::fromLatin1(t)));
            d.open();
            for (d.first(); !d.eof(); d.next())
                for (int i = 0; i < d.fieldCount(); ++i)
                    r += d.field(i).asString() + u'|';
            r += u'\n';
        }
        return r;
    }

    // Stores a pending document of 100 and returns its key. An empty tipo is written as NULL,
    // which the filter of kind 0 accepts. The extras are "columns=values", cut at the first equals
    // sign: "FORNECEDOR, LOCAL, SERDOC=77, '1', 'A'" adds three columns and three values. They go
    // into the statement as they are, so the caller quotes its texts and keeps both halves of
    // equal length.
    int NovoDocumento(const char *tabela, const QString &tipo, const QString &extras = {})
    {
        const QString valorTipo = tipo.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(tipo);
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1 (Tipo, DATAEMI, VALORLCTO, VALOR, SITPGTO%2) values (%3, '2026-03-02', 100, 100, 'P'%4)")
                                         .arg(QString::fromLatin1(tabela), extras.isEmpty() ? QString() : u',' + extras.section(u'=', 0, 0),
                                              valorTipo, extras.isEmpty() ? QString() : u',' + extras.section(u'=', 1)));
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // The insert names no NUMINT, so the key is read back as the greatest one. This holds
        // while new keys rise and nothing else inserts in between.
        d.setSql(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela)));
        d.open();
        return d.field(0).asInteger();
    }

    // Takes the way of the key box: the number is typed and then searched for. The result is true
    // when the editor ends browsing that very record, so a document that the kind's filter leaves
    // out gives false.
    static bool Carregar(TEdicaoDocFinanceiro &e, int numint)
    {
        e.DefinirTextoDaChave(QString::number(numint));
        e.BuscarRegistroDaChave();
        return e.TabelaEdicao.state() == db::DatasetState::Browse && e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
    }
};

// Each main-menu item of a financial document builds its editor: the window named after the
// kind and mode, its title, the master's filter, and every data set of the kind opened on the
// side's tables.
TEST_F(EditorNoBanco, CadaItemDoMenuConstroiSeuEditor)
{
    // Kind 9 does not start without this parameter, so it is on for the whole sweep.
    Parametro("UsarLocalPorItem", "S");
    QSet<QString> nomes;
    for (const ItemDeDocumento &i : ItensDeDocumento()) {
        const TItemDeMenu &item = ItemDoMenu(i.Item);
        SCOPED_TRACE(item.Nome);
        // The number of the kind comes from the module and type names of the menu item, read as
        // UTF-8 because the type names carry accents; the side comes from the table.
        const int tipo = TipoDocumentoFinanceiro(QString::fromUtf8(i.Modulo), QString::fromUtf8(i.NomeDoTipo));
        const Lado lado = LadoDaTabela(QString::fromUtf8(i.Tabela));
        auto e = Editor(tipo, i.Modo(), i.Tabela);
        ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
        const TipoDeDocumento t = TipoDeDocumentoDoEditor(tipo, lado);
        EXPECT_EQ(e->Receber(), lado == Lado::Receber);
        EXPECT_TRUE(e->windowTitle().endsWith(i.Modo() == 2 ? QStringLiteral(": Manutenção") : QStringLiteral(": Edição"))
                    || TiposComNomeSemModo.Contem(tipo))
            << e->windowTitle().toStdString();
        EXPECT_TRUE(e->TabelaEdicao.sqlText().contains(t.LinhaDoFiltro())) << e->TabelaEdicao.sqlText().toStdString();
        // With no record asked for, the editor starts on a new one, in maintenance mode as well.
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
        for (const ConjuntoCriado &c : e->Plano()) {
            if (c.PapelDoConjunto == Papel::Mestre)
                continue;
            // A component of the plan must exist in the editor under the same name. The assertion
            // is fatal because the pointer is used in the next checks.
            db::Dataset *d = e->Conjunto(c.Componente);
            ASSERT_NE(d, nullptr) << c.Componente.toStdString();
            // The mark of the plan is carried as the tag of the data set; other tests here read it
            // and change it there.
            EXPECT_EQ(d->tag(), c.Marca) << c.Componente.toStdString();
            // A data set is active when the plan opens it and its master, if it has one, is active
            // too. A detail planned as open but linked to a closed data set stays closed, and that
            // is not a failure.
            EXPECT_EQ(d->isActive(), c.Aberto && (!d->masterSource() || !d->masterSource()->dataset()
                                                  || d->masterSource()->dataset()->isActive()))
                << c.Componente.toStdString();
            if (lado == Lado::Pagar && (c.Aberto || c.Marca >= 0)) {
                EXPECT_FALSE(c.Sql.contains(QStringLiteral("DOCRECIT"), Qt::CaseInsensitive)) << c.Componente.toStdString();
            }
        }
        const QStringList guias = GuiasVisiveis(*e);
        ASSERT_FALSE(guias.isEmpty());
        EXPECT_EQ(guias.first(), QStringLiteral("tbsPrincipal"));
        // Kind 46 has no maintenance page, even in mode 2.
        EXPECT_EQ(guias.contains(QStringLiteral("tbsManutencao")), i.Modo() == 2 && tipo != 46);
        EXPECT_EQ(e->btnExcluir->isHidden(), i.Modo() == 1);
        // One window name per kind and mode, so their placements never mix.
        if (!e->objectName().isEmpty() && t.Chave)
            nomes.insert(e->objectName() + QString::number(int(lado)));
    }
    // The set holds a name once per side, so two editors of one side that came to share a name
    // would lower the count. The bound is a floor, and new kinds may raise the number.
    EXPECT_GE(nomes.size(), 80);
}

// A few items told apart by what the operator reads.
TEST_F(EditorNoBanco, NomeTituloEFiltroDeAlgunsTipos)
{
    // The expected name, title and filter are written out here and not derived from the table of
    // kinds, so a slip in that table shows. Kind 8 is the odd one: its window name has no Edicao
    // prefix and its title names no mode.
    struct Caso {
        int tipo, modo;
        const char *tabela, *nome, *titulo, *filtro;
    } casos[] = {
        {0, 1, "DOCREC", "EdicaoDocReceber", "Contas a Receber: Edição", "and (Tipo is null or Tipo='Comum')"},
        {0, 2, "DOCPAG", "ManutencaoDocPagar", "Contas a Pagar: Manutenção", "and (Tipo is null or Tipo='Comum')"},
        {14, 2, "DOCREC", "ManutencaoDocVenda", "Venda: Manutenção", "AND Tipo='Venda'"},
        {47, 1, "DOCPAG", "EdicaoDocEntradaServPagar", "Nota de compra de mercadoria e serviço: Edição", "AND Tipo='Entrada e Serviço'"},
        {8, 1, "DOCPAG", "DocConsumoDiretoEntrada", "Entrada para consumo direto", "AND Tipo='Entrada'"},
        {40, 2, "DOCPAG", "ManutencaoDocAdiantamentoPag", "Adiantamento a pagar: Manutenção", "AND Tipo='Adiantamento'"},
        {21, 1, "DOCREC", "EdicaoDocConhecTransp", "Conhecimento de transporte: Edição", "AND Tipo='Conhecimento de transporte'"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(c.tipo, c.modo, c.tabela);
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_EQ(e->objectName(), QString::fromLatin1(c.nome));
        EXPECT_EQ(e->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(e->LinhaDoFiltro, QString::fromUtf8(c.filtro));
    }
}

TEST_F(EditorNoBanco, EntradaComTransferenciaPedeLocalPorItem)
{
    RegistrarSf();
    // Opened by table, module and type name and not by number, so that the refusal is seen as the
    // operator gets it: a message in the presenter and no window.
    AbrirEdicaoDocFinanceiro(QStringLiteral("DOCPAG"), QStringLiteral("Movimento"), QStringLiteral("ES"),
                             QStringLiteral("Entrada Com Transferência Automática"));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8(
        "Entrada com transferência automática para consumo direto só pode ser executada caso o sistema esteja "
        "configurado para usar local por item")))
        << presenter.texts().join(u'\n').toStdString();
    // Qt lists a window without a parent here for as long as it exists, hidden or not, so a
    // refused editor has to be destroyed and not just left unshown.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TEdicaoDocFinanceiro *>(w), nullptr) << "no window is left";
    // Without a place per item kind 9 refuses to start, while kind 8 works and reports that places
    // are not in use.
    auto nove = Editor(9, 1, "DOCPAG");
    EXPECT_TRUE(nove->NaoInicializado());
    auto oito = Editor(8, 1, "DOCPAG");
    EXPECT_FALSE(oito->NaoInicializado());
    EXPECT_FALSE(oito->Estado.UsarLocalPorItem());
}

// Kinds 8 and 9 never take a place per item, even when the company uses it.
TEST_F(EditorNoBanco, ConsumoDiretoSemColunaDeLocal)
{
    Parametro("UsarLocalPorItem", "S");
    for (int tipo : {7, 8, 9}) {
        SCOPED_TRACE(tipo);
        auto e = Editor(tipo, 1, "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        // With the parameter on for the three kinds, the place column is expected for kind 7
        // alone.
        EXPECT_EQ(TemColuna(*e->dbgDocpagit, QStringLiteral("LOCALIT")), tipo == 7);
        EXPECT_FALSE(e->dbgDocpagit->isHidden());
        EXPECT_TRUE(e->dbgDocfinit->isHidden());
        // Without fiscal tab the payable grid has no application column.
        EXPECT_FALSE(TemColuna(*e->dbgDocpagit, QString::fromUtf8("Aplicação")));
    }
}

TEST_F(EditorNoBanco, RotuloDaDataDeMovimento)
{
    // In the visible cases receivables bind the date to DATSAI and payables to DATENT; the label
    // changes with the kind and may speak of an entry on a receivable, as for kind 19.
    struct Caso {
        int tipo;
        const char *tabela, *rotulo, *coluna;
        bool visivel;
    } casos[] = {
        {19, "DOCREC", "Data e hora da entrada:", "DATSAI", true},
        {13, "DOCREC", "Data e hora da saída:", "DATSAI", true},
        {17, "DOCREC", "Data e hora do movimento:", "DATSAI", true},
        {4, "DOCPAG", "Reconhecimento do crédito:", "DATENT", true},
        {7, "DOCPAG", "Data e hora da entrada:", "DATENT", true},
        {0, "DOCREC", "", "", false},
        {46, "DOCREC", "", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto e = Editor(c.tipo, 1, c.tabela);
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_EQ(!e->edtDataMovimento->isHidden(), c.visivel);
        if (c.visivel) {
            EXPECT_EQ(e->lblDataMovimento->text(), QString::fromUtf8(c.rotulo));
            EXPECT_EQ(e->edtDataMovimento->DataField(), QString::fromLatin1(c.coluna));
        } else {
            // Hiding is not enough: the control must also be left without a field.
            EXPECT_TRUE(e->edtDataMovimento->DataField().isEmpty()) << "a hidden control never writes";
        }
    }
    // Kind 46 goes further than hiding the date: the counterpart, the number and the series of the
    // document are hidden too.
    auto lubrificacao = Editor(46, 1, "DOCREC");
    EXPECT_TRUE(lubrificacao->edtContraparte->isHidden());
    EXPECT_TRUE(lubrificacao->edtNumdoc->isHidden());
    EXPECT_TRUE(lubrificacao->edtSerdoc->isHidden());
}

// The credit has no instalments, settlement, classification or accounting, on either side.
TEST_F(EditorNoBanco, CreditoSemParcelasNemQuitacao)
{
    // Integrated accounting is switched on so that the missing accounting tab is due to the kind:
    // payable kind 0, built at the end under the same parameter, does show tbsContabilizacao.
    Parametro("CtbIntegradaFin", "S");
    for (const char *tabela : {"DOCREC", "DOCPAG"}) {
        SCOPED_TRACE(tabela);
        auto e = Editor(41, 2, tabela);
        ASSERT_FALSE(e->NaoInicializado());
        const QStringList guias = GuiasVisiveis(*e);
        for (const char *g : {"tbsFinanceiro", "tbsQuitacao", "tbsClassificacao", "tbsCategoria", "tbsContabilizacao"})
            EXPECT_FALSE(guias.contains(QString::fromLatin1(g))) << g;
        EXPECT_TRUE(e->dbgVencimentos->isHidden());
        EXPECT_TRUE(e->edtDatavenc->isHidden());
        // The settlement controls are read after a screen adjustment, which must leave them hidden
        // and not bring them back with the state of the record.
        e->AjustarTela();
        EXPECT_TRUE(e->pnlQuitacao->isHidden());
        EXPECT_TRUE(e->edtDataQuitacao->isHidden());
        EXPECT_TRUE(e->edtConta->isHidden());
        EXPECT_TRUE(e->grbDocUsadoQuitacao->isHidden());
    }
    auto pagar = Editor(0, 1, "DOCPAG");
    EXPECT_TRUE(GuiasVisiveis(*pagar).contains(QStringLiteral("tbsContabilizacao")));
}

TEST_F(EditorNoBanco, SoICMSNaVenda)
{
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    auto e = Editor(14, 1, "DOCREC");
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(GuiasVisiveis(*e).contains(QStringLiteral("tbsFiscal")));
    // This value of the parameter narrows the fiscal tab instead of removing it: the tab stays
    // under the caption ICMS, while the IPI and tax substitution boxes go.
    EXPECT_EQ(Legenda(e->tbsFiscal), QStringLiteral("ICMS"));
    EXPECT_TRUE(e->gbxIPI->isHidden());
    EXPECT_TRUE(e->gbxSubstTrib->isHidden());
    EXPECT_EQ(e->lblICMS->text(), QStringLiteral("ICMS debitado"));
}

TEST_F(EditorNoBanco, OperadorSemGuiaDeQuitacao)
{
    // The right is stored per operator in the EmpresaAdm database. Editors are built after the
    // change, so the test shows what a new window does, not one already open.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set PodeAcessarGuiaQuitacao='N' where NOME='admin'"));
    for (int tipo : {0, 4, 7, 14, 40}) {
        SCOPED_TRACE(tipo);
        auto e = Editor(tipo, 2, tipo == 14 ? "DOCREC" : "DOCPAG");
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_FALSE(GuiasVisiveis(*e).contains(QStringLiteral("tbsQuitacao")));
    }
    // Giving the right back also proves the cause: kind 4, which lacked the tab in the loop, has
    // it again in an editor built after this.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set PodeAcessarGuiaQuitacao='S' where NOME='admin'"));
    EXPECT_TRUE(GuiasVisiveis(*Editor(4, 2, "DOCPAG")).contains(QStringLiteral("tbsQuitacao")));
}

// An invoiced document keeps its instalments in the invoice, unless it was transferred.
TEST_F(EditorNoBanco, FaturaEscondeAsParcelas)
{
    const int pendente = NovoDocumento("DOCREC", QString(), QStringLiteral("FATURA=5"));
    const int transferido = NovoDocumento("DOCREC", QString(), QStringLiteral("FATURA=5"));
    // NovoDocumento writes SITPGTO as 'P', so the transferred state is set afterwards. Both
    // documents have the same invoice and differ in this status alone.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set SITPGTO='T' where NUMINT=%1").arg(transferido));
    auto e = Editor(0, 2, "DOCREC");
    ASSERT_TRUE(Carregar(*e, pendente)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(e->dbgVencimentos->isHidden());
    EXPECT_TRUE(e->lblParcelas->isHidden());
    EXPECT_FALSE(e->gbxEntrada->isHidden());
    // The same editor moves from one document to the other, so the controls hidden for the first
    // must come back for the second.
    ASSERT_TRUE(Carregar(*e, transferido));
    EXPECT_FALSE(e->dbgVencimentos->isHidden());
    EXPECT_FALSE(e->lblParcelas->isHidden());
    // Without advances in use their link stays away whatever the document.
    EXPECT_TRUE(e->lblBaixarAdiantamentos->isHidden());
}

// The settlement area of an advance follows its status.
TEST_F(EditorNoBanco, QuitacaoDoAdiantamento)
{
    const int quitado = NovoDocumento("DOCPAG", QStringLiteral("Adiantamento"));
    // Both advances start as 'P'; this one alone becomes settled, 'Q', so what differs on the
    // screen comes from the status.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set SITPGTO='Q' where NUMINT=%1").arg(quitado));
    const int aberto = NovoDocumento("DOCPAG", QStringLiteral("Adiantamento"));
    auto e = Editor(40, 2, "DOCPAG");
    ASSERT_TRUE(Carregar(*e, quitado));
    EXPECT_TRUE(e->edtDataQuitacao->isEnabled());
    EXPECT_TRUE(e->edtConta->isEnabled());
    // Loaded after the settled one, so the date enabled for that record has to be disabled again.
    // The account stays enabled in both states.
    ASSERT_TRUE(Carregar(*e, aberto));
    EXPECT_FALSE(e->edtDataQuitacao->isEnabled());
    EXPECT_TRUE(e->edtConta->isEnabled());
}

// Showing a payable service from a supplier outside the municipality changes nothing; typing a
// new one with that supplier takes the model of taxation elsewhere and loses its series.
TEST_F(EditorNoBanco, ISSMunicipalSoAoEditar)
{
    // Sets up what the rule compares: place '1' belongs to branch '01', which gives the city of
    // the company, and supplier 77 has another city in the same state. Without the place or the
    // branch there would be no city to compare the supplier's with.
    DefinirUsarBHISSDigital(true);
    DefinirPersonalizacaoCliente(17, true);
    ModuloDados->Geral.execute(QString::fromUtf8("insert into Municípios (CódigoIBGE, Cidade, UF) values (3106200, 'Revo Ruvizozav', 'MG')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, CIDADE, ESTADO) values ('01', 'Matriz', 'Revo Ruvizozav', 'MG')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CIDADE, ESTADO) values (77, 'Serviços Lima', 'Contagem', 'MG')"));
    const int numint = NovoDocumento("DOCPAG", QStringLiteral("Nota de serviço"), QStringLiteral("FORNECEDOR, LOCAL, SERDOC=77, '1', 'A'"));
    // Taken after the document is stored, so the later comparison covers what the editor does and
    // nothing else.
    const QString antes = Conteudo();
    auto e = Editor(4, 2, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(Carregar(*e, numint));
    EXPECT_TRUE(ui::isPageVisible(e->tbsBHISSDigital));
    EXPECT_EQ(e->edtExigibilidadeISSQNDES->count(), 2);
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);
    // The supplier is from outside, yet the series is still there and the record is not in edit:
    // loading a record must not run the changes meant for typing.
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).asString(), QStringLiteral("A"));
    // Cancelling when nothing was edited must not write either.
    e->btnCancelarClick();
    EXPECT_EQ(Conteudo(), antes);

    auto novo = Editor(4, 1, "DOCPAG");
    ASSERT_EQ(novo->TabelaEdicao.state(), db::DatasetState::Insert);
    // The series and the place go in before the supplier, so that when the supplier arrives its
    // city can be compared with the branch's and there is a series to lose.
    novo->TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).setValue(QStringLiteral("B"));
    novo->TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
    novo->TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(77);
    // Setting the supplier is enough: the model becomes 16, the series is emptied and its box is
    // disabled, with no call to AjustarTela in between.
    EXPECT_EQ(novo->TabelaEdicao.fieldByName(QStringLiteral("ModeloDES30")).asString(), QStringLiteral("16"));
    EXPECT_TRUE(novo->TabelaEdicao.fieldByName(QStringLiteral("SERDOC")).isNull());
    EXPECT_FALSE(novo->edtSerdoc->isEnabled());
}

// A stored document opens in the editor of its kind, with its details from its side's tables,
// and in no other; browsing it writes nothing.
TEST_F(EditorNoBanco, DocumentoGuardadoAbreNoSeuTipo)
{
    // A sale with one item and one cost-centre line, and a plain payable with one free field, so
    // that details can be counted on both sides.
    const int venda = NovoDocumento("DOCREC", QStringLiteral("Venda"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 10, 2, 50)").arg(venda));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (%1, '1.01', 100)").arg(venda));
    const int conta = NovoDocumento("DOCPAG", QString());
    ModuloDados->Empresa.execute(QStringLiteral("insert into CamposLivresPag (Numint, xCampo, xValor) values (%1, 'Contrato', 'C-9')").arg(conta));
    const QString antes = Conteudo();

    auto e = Editor(14, 2, "DOCREC");
    ASSERT_TRUE(Carregar(*e, venda));
    ASSERT_NE(e->ItensDoDocumento(), nullptr);
    EXPECT_EQ(e->ItensDoDocumento()->recordCount(), 1);
    db::Dataset *centros = e->Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_TRUE(centros && centros->isActive());
    ASSERT_EQ(centros->recordCount(), 1);
    // The receivable line was stored without these columns, yet both fields are in the data set:
    // Obra null and Reembolsavel 'N'.
    EXPECT_TRUE(centros->fieldByName(QStringLiteral("Obra")).isNull());
    EXPECT_EQ(centros->fieldByName(QStringLiteral("Reembolsavel")).asString(), QStringLiteral("N"));
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);

    auto plano = Editor(0, 2, "DOCREC");
    // The filter of kind 0 takes documents whose Tipo is null or 'Comum'; this one is 'Venda', so
    // the search does not end on it.
    EXPECT_FALSE(Carregar(*plano, venda));

    auto pagar = Editor(0, 2, "DOCPAG");
    ASSERT_TRUE(Carregar(*pagar, conta));
    db::Dataset *livres = pagar->Conjunto(QStringLiteral("qryCamposLivres"));
    ASSERT_NE(livres, nullptr);
    EXPECT_TRUE(livres->sqlText().contains(QStringLiteral("CamposLivresPag"), Qt::CaseInsensitive));
    // The editors are destroyed before the last dump, so anything written while closing would show
    // as well.
    e.reset();
    plano.reset();
    pagar.reset();
    EXPECT_EQ(Conteudo(), antes);
}

// Every kind opens a stored document of its own and leaves it, and the database, as they were.
TEST_F(EditorNoBanco, NavegarNaoAlteraNada)
{
    // Needed for kind 9, which would otherwise not start.
    Parametro("UsarLocalPorItem", "S");
    for (const TipoDeDocumento &t : TiposDeDocumento()) {
        // Entries without a key are passed over; the others are opened in maintenance mode on a
        // document of their own side.
        if (!t.Chave)
            continue;
        SCOPED_TRACE(t.Chave);
        const char *tabela = t.LadoDoTipo == Lado::Receber ? "DOCREC" : "DOCPAG";
        // A kind with no stored type name gets a document with a null Tipo, so that the filter of
        // the kind finds it.
        const int numint = NovoDocumento(tabela, t.TipoGravado ? QString::fromUtf8(t.TipoGravado) : QString());
        // Taken anew in each pass, because the pass has just added a document of its own.
        const QString antes = Conteudo();
        auto e = Editor(t.Tipo, 2, tabela);
        ASSERT_FALSE(e->NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
        ASSERT_TRUE(Carregar(*e, numint)) << presenter.texts().join(u'\n').toStdString();
        // An explicit adjustment on top of the loading: it may change widgets but must not put the
        // record in edit.
        e->AjustarTela();
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);
        // Closing comes before the comparison, so a write made on the way out is caught too.
        e.reset();
        EXPECT_EQ(Conteudo(), antes);
    }
}

// Two editors of different kinds each keep their own objects, closed in either order.
TEST_F(EditorNoBanco, DoisEditoresComObjetosProprios)
{
    // Runs twice, closing the sale first and then the entry first, because state shared between
    // windows might break in one order and not in the other.
    for (bool primeiroAntes : {true, false}) {
        auto venda = Editor(14, 1, "DOCREC");
        auto entrada = Editor(7, 1, "DOCPAG");
        ASSERT_NE(venda->Tributos, nullptr);
        ASSERT_NE(entrada->Tributos, nullptr);
        EXPECT_NE(venda->Tributos, entrada->Tributos);
        // The tax object keeps a pointer to its editor, so each must point to its own window and
        // not to the one built last.
        EXPECT_EQ(venda->Tributos->Editor(), venda.get());
        EXPECT_EQ(entrada->Tributos->Editor(), entrada.get());
        EXPECT_NE(venda->CalculaVencimentos, entrada->CalculaVencimentos);
        if (primeiroAntes)
            venda.reset();
        else
            entrada.reset();
        // The editor reset above is null now, so this picks the survivor, whose tax object must
        // still point to it and whose screen must still adjust.
        TEdicaoDocFinanceiro *vivo = venda ? venda.get() : entrada.get();
        EXPECT_EQ(vivo->Tributos->Editor(), vivo);
        vivo->AjustarTela();
    }
    // Kind 0 has no tax object at all, so code that reaches for Tributos must allow for null.
    EXPECT_EQ(Editor(0, 1, "DOCPAG")->Tributos, nullptr);
}

// The creator for user programs.
class Operador : public TJanelaPrincipal {
public:
    // Names of the menu items granted. The list starts empty, which refuses all of them.
    QStringList liberados;
    bool ItemLiberado(const QString &nome) const override { return liberados.contains(nome); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

TEST_F(EditorNoBanco, CriadoPorNomePelosProgramas)
{
    const int conta = NovoDocumento("DOCPAG", QString());
    {
        // With just the table given, the creator builds kind 0 in mode 1, with the search button
        // in place.
        std::unique_ptr<TEdicaoDocFinanceiro> e(EdicaoDocFinanceiro({QStringLiteral("DOCPAG")}, 1));
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_EQ(e->TipoDocumento(), 0);
        EXPECT_EQ(e->Modo(), 1);
        EXPECT_FALSE(e->Receber());
        EXPECT_FALSE(e->btnLocalizar->isHidden());
    }
    {
        // The creator's second argument is not the mode of the editor. With 4 and NUMINT=0 the
        // window serves to enter one new record: the search and include buttons are hidden and the
        // others read OK and Cancelar.
        std::unique_ptr<TEdicaoDocFinanceiro> e(EdicaoDocFinanceiro(
            {QStringLiteral("DOCPAG"), QStringLiteral("SF"), QString(), QStringLiteral("NUMINT=0")}, 4));
        EXPECT_TRUE(e->btnLocalizar->isHidden());
        EXPECT_TRUE(e->btnIncluir->isHidden());
        EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
        EXPECT_EQ(e->btnCancelar->text(), QStringLiteral("Cancelar"));
        EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    }
    {
        // With 5 and the key of a stored document the window opens on that record and locks the
        // key box. The mode comes from the text "Modo=Manutenção" and gives 2.
        std::unique_ptr<TEdicaoDocFinanceiro> e(EdicaoDocFinanceiro(
            {QStringLiteral("DOCPAG"), QStringLiteral("SF"), QString(), QStringLiteral("NUMINT=%1").arg(conta),
             QString::fromUtf8("Modo=Manutenção")},
            5));
        EXPECT_EQ(e->Modo(), 2);
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), conta);
        EXPECT_FALSE(e->edtNumint->isEnabled());
    }
    {
        // The table name is accepted in lower case and comes back in capitals.
        std::unique_ptr<TEdicaoDocFinanceiro> e(EdicaoDocFinanceiro({QStringLiteral("docrec")}, 1));
        EXPECT_TRUE(e->Receber());
        EXPECT_EQ(e->NomeTabela(), QStringLiteral("DOCREC"));
    }
    Operador operador;
    DefinirJanelaPrincipal(&operador);
    // The main window registered above is a local object, so the global pointer to it must be
    // cleared on each way out. An exception passes through the catch; a fatal ASSERT would return
    // without doing so, so checks inside the block should stay EXPECT.
    try {
        // Nothing has been granted yet, so the creator throws instead of returning an editor that
        // is not initialised.
        EXPECT_THROW(EdicaoDocFinanceiro({QStringLiteral("DOCPAG")}, 1), EErro);
        // This is the item of kind 0 payable in mode 1, and it is enough for that window alone.
        operador.liberados << QStringLiteral("MovContasAPagarLancamentos");
        std::unique_ptr<TEdicaoDocFinanceiro> e(EdicaoDocFinanceiro({QStringLiteral("DOCPAG")}, 1));
        EXPECT_FALSE(e->NaoInicializado());
        // The maintenance of the same kind is another item, with a right of its own.
        EXPECT_THROW(EdicaoDocFinanceiro({QStringLiteral("DOCPAG"), QStringLiteral("SF"), QString(), QString::fromUtf8("Modo=Manutenção")}, 4),
                     EErro);
    } catch (...) {
        DefinirJanelaPrincipal(nullptr);
        throw;
    }
    DefinirJanelaPrincipal(nullptr);
}

TEST_F(EditorNoBanco, RotinasPequenas)
{
    // A category that is filled in comes back trimmed, whatever the mask.
    EXPECT_EQ(TEdicaoDocFinanceiro::CategoriaOuMascaraVazia(QStringLiteral("  1.02 ")), QStringLiteral("1.02"));
    Parametro("MASCEVENTO", "X.XX.XXX");
    // For a blank category the mask is returned without its dots: X.XX.XXX gives one, two and
    // three places, six in all.
    EXPECT_EQ(TEdicaoDocFinanceiro::CategoriaOuMascaraVazia(QStringLiteral("  ")), QStringLiteral("XXXXXX"));
    Parametro("MASCEVENTO", "..");
    // A mask of nothing but dots would leave an empty text, so a single X stands in for it.
    EXPECT_EQ(TEdicaoDocFinanceiro::CategoriaOuMascaraVazia(QString()), QStringLiteral("X"));

    auto e = Editor(0, 1, "DOCPAG");
    // Amounts below half a millionth count as nothing: 0.0000004 gives no entry or instalments,
    // 0.0000005 does. Comparing with zero exactly would fail the first check.
    e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(0.0000004);
    EXPECT_FALSE(TEdicaoDocFinanceiro::TemEntradaOuParcelas(*e));
    e->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(0.0000005);
    EXPECT_TRUE(TEdicaoDocFinanceiro::TemEntradaOuParcelas(*e));
}

// The service sale shows the retained-ISS panel or the included-expenses one, with the
// destination link brought into it; the complementary simple billing is named by its link.
TEST_F(EditorNoBanco, TelaDaVendaDeServicoEDoSimplesFaturamento)
{
    const int retido = NovoDocumento("DOCREC", QStringLiteral("Nota de serviço"), QStringLiteral("RetemIss='S'"));
    const int naoRetido = NovoDocumento("DOCREC", QStringLiteral("Nota de serviço"), QStringLiteral("RetemIss='N'"));
    auto e = Editor(1, 2, "DOCREC");
    // Both documents go through the same editor, so the panels have to change places when the
    // record changes and not just when the window is built.
    ASSERT_TRUE(Carregar(*e, retido));
    EXPECT_TRUE(e->ISSRetido);
    EXPECT_FALSE(e->pnlDocrecSVISSRetido->isHidden());
    EXPECT_TRUE(e->pnlDocrecSVDespesasInclusas->isHidden());
    ASSERT_TRUE(Carregar(*e, naoRetido));
    EXPECT_FALSE(e->ISSRetido);
    EXPECT_TRUE(e->pnlDocrecSVISSRetido->isHidden());
    EXPECT_FALSE(e->pnlDocrecSVDespesasInclusas->isHidden());
    // The position is relative to the parent, so the link has to be moved into the panel as well
    // as placed; the same coordinates under another parent would put it elsewhere.
    EXPECT_EQ(e->lblDestinoISS->parentWidget(), e->pnlDocrecSVDespesasInclusas);
    EXPECT_EQ(e->lblDestinoISS->pos(), QPoint(449, 14));

    // The link in DocSaidaEstornado is the sole difference between the two documents, so the title
    // depends on it and not on the kind.
    const int complementar = NovoDocumento("DOCREC", QStringLiteral("Simples faturamento"), QStringLiteral("DocSaidaEstornado=7"));
    const int simples = NovoDocumento("DOCREC", QStringLiteral("Simples faturamento"));
    auto s = Editor(30, 1, "DOCREC");
    ASSERT_TRUE(Carregar(*s, complementar));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Nota Fiscal Complementar de valor ou ICMS ST: Edição"));
    // The title must return to the plain one with the next record, or the name of the
    // complementary note would stay on a document that is not one.
    ASSERT_TRUE(Carregar(*s, simples));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Simples Faturamento: Edição"));
}

// A closed master leaves the screen as it is.
TEST_F(EditorNoBanco, MestreFechadoNaoMudaATela)
{
    auto e = Editor(40, 2, "DOCPAG");
    e->TabelaEdicao.close();
    // The two controls are put in a known state after the table is closed. AjustarTela then has no
    // record to judge by, so it must leave them as they are instead of working from empty fields.
    e->pnlQuitacao->setEnabled(true);
    e->edtAdvtDesconto->setVisible(true);
    e->AjustarTela();
    EXPECT_TRUE(e->pnlQuitacao->isEnabled());
    EXPECT_FALSE(e->edtAdvtDesconto->isHidden());
}

// The payable's bar-code panel follows the document type: a charge shows it.
TEST_F(EditorNoBanco, CodigoDeBarrasDaCobranca)
{
    // Two document types that differ in TIPO, which decides the panel, and in MODFISCAL, where
    // '55' makes the entry count as an electronic invoice.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values "
                                                 "('BOL', 'Boleto', 'Cobrança', NULL), ('NF', 'Nota', 'Conta a pagar/receber', '55')"));
    auto e = Editor(0, 1, "DOCPAG");
    // Setting the field is enough; the screen follows without a call to AjustarTela.
    e->TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("BOL"));
    EXPECT_FALSE(e->pnlCodigoBarras->isHidden());
    // The settlement area is 50 taller while the panel is shown, 235 against 185, and has to
    // shrink again when it goes.
    EXPECT_EQ(e->bvlQuitacao->minimumHeight(), 235);
    e->TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("NF"));
    EXPECT_TRUE(e->pnlCodigoBarras->isHidden());
    EXPECT_EQ(e->bvlQuitacao->minimumHeight(), 185);
    EXPECT_TRUE(e->EntradaModeloNFe);
}

// The screen state makes the ICMS ST of an acquired transport, or the DIFAL of a sale, part of the
// save with its category and cost-centre lines: after a save that left the group out, every data
// set of the group is saved again, the lines as much as the payable.
TEST_F(EditorNoBanco, GrupoDoTransporteOuDoDifalSalvoComSuasLinhas)
{
    Parametro("ForICMSSTCT", "7");
    Parametro("DocICMSSTCT", "GNR");
    Parametro("CatICMSSTCT", "1");
    // Two kinds for each group, on the side where the plan has it. The codfis is typed into the
    // document before the screen is adjusted.
    struct Caso {
        int tipo;
        const char *tabela, *codfis, *grupo;
    } casos[] = {{23, "DOCPAG", "1352", "qryICMSSTCT"}, {30, "DOCPAG", "1351", "qryICMSSTCT"}, {14, "DOCREC", "5102", "qryDIFAL"},
                 {28, "DOCREC", "5102", "qryDIFAL"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + c.tabela);
        auto e = Editor(c.tipo, 1, c.tabela);
        ASSERT_FALSE(e->NaoInicializado());
        const QString grupo = QString::fromLatin1(c.grupo);
        const QStringList conjuntos{grupo, grupo + QStringLiteral("ev"), grupo + QStringLiteral("cc")};
        for (const QString &n : conjuntos) {
            ASSERT_NE(e->Conjunto(n), nullptr) << n.toStdString();
            // The plan marks these data sets 0 from the start, so without this the check at the
            // end would pass with nothing done. The -1 puts them in the state of a group left out
            // of the save.
            e->Conjunto(n)->setTag(-1);
        }
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("CODFIS")).setValue(QString::fromLatin1(c.codfis));
        e->AjustarTela();
        // The three must return to 0 together: if just the linked payable did, it would be saved
        // without its category and cost-centre lines.
        for (const QString &n : conjuntos)
            EXPECT_EQ(e->Conjunto(n)->tag(), 0) << n.toStdString();
    }
}

// With a category per item the items give the categories; under the installation's rule 24 the
// internal requisition (kind 13) takes its cost centres from the items too.
TEST_F(EditorNoBanco, ClassificacaoComCategoriaPorItem)
{
    // The last two values say whether the grid can be edited. Kind 13 with a category per item
    // locks both grids under rule 24 and the categories alone without it; kind 10 keeps its cost
    // centres even under the rule. With the parameter at 'N', or for kind 0, whose plan has no
    // item data set, both stay free.
    struct Caso {
        int tipo;
        const char *porItem;
        bool p24, categorias, centros;
    } casos[] = {
        {13, "S", true, false, false}, {13, "S", false, false, true}, {10, "S", true, false, true},
        {13, "N", true, true, true},   {0, "S", true, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << c.porItem << c.p24);
        // Both settings are written in each pass, the false ones too, because the value of the
        // previous case would otherwise stay in force.
        Parametro("UsarCategoriaPorItem", c.porItem);
        DefinirPersonalizacaoCliente(24, c.p24);
        auto e = Editor(c.tipo, 1, "DOCREC");
        ASSERT_FALSE(e->NaoInicializado());
        EXPECT_EQ(e->grdDocpagev->isEnabled(), c.categorias);
        EXPECT_EQ(e->grdDocpagcc->isEnabled(), c.centros);
    }
}

} // namespace edicaodocfinanceiro_teste
