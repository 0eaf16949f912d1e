// The editor's screen rules: Enter and Tab by the active control, F3 and F7, the hinted combos,
// the city lists of the state columns, the free-list fields Setor and Turno and who may lock
// them, and the expense categorisation of services.
#include "Sf/editor/TeclasDoEditor.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QSet>
#include <QTabWidget>

#include <memory>

namespace teclasdoeditor_teste {

// Runs on a plain TEST, since it reads static tables and one options object filled by hand and
// opens no editor. The exact counts are deliberate: a rule, combo or category added to the tables
// must be added here too.
TEST(RegrasDoEditor, TabelasDasTeclasCombosCidadesECategorias)
{
    int exclusivas = 0, outras = 0;
    for (const sf::RegraDaTecla &r : sf::RegrasDasTeclas())
        (r.Exclusiva ? exclusivas : outras)++;
    // Three exclusive rules and six others make nine in all, so moving a rule from one group to
    // the other fails both counts even though the total stays the same.
    EXPECT_EQ(exclusivas, 3);
    EXPECT_EQ(outras, 6);
    // only the lubrication rule lets the key go on
    for (const sf::RegraDaTecla &r : sf::RegrasDasTeclas())
        EXPECT_EQ(r.Consome, r.Efeito != sf::EfeitoDaTecla::LubrificacaoRecomendada) << r.Controles.join(u',').toStdString();

    const QStringList combos = sf::CombosComDica();
    // The size and the size of the set are checked together: a combo listed twice would keep 33 in
    // the list but leave 32 in the set.
    EXPECT_EQ(combos.size(), 33);
    EXPECT_EQ(QSet<QString>(combos.begin(), combos.end()).size(), 33);

    // Each line is combo, city column, state column, in the table's own order, because the loop
    // below compares position by position.
    const QStringList cidades[] = {{"edtCidade", "CidadeOrigem", "EstadoOrigem"},
                                   {"edtCidadeDestino", "CidadeDestino", "EstadoDestino"},
                                   {"edtLoccoleta", "LOCCOLETA", "UFColeta"},
                                   {"edtLocentrega", "LOCENTREGA", "UFEntrega"},
                                   {"edtMunicipioIncidencia", "CidadeIncidênciaISSQN", "EstadoIncidênciaISSQN"},
                                   {"edtMunicipioPrestacao", "CidadeLocalDaPrestação", "EstadoLocalDaPrestação"}};
    // An ASSERT, because the loop indexes the table up to the expected count and would read past
    // the end of a shorter one.
    ASSERT_EQ(sf::CidadesDosEstados().size(), std::size(cidades));
    for (size_t i = 0; i < std::size(cidades); ++i) {
        const sf::CidadeDoEstado &c = sf::CidadesDosEstados()[i];
        // The table holds UTF-8 bytes, so the accented column names need fromUtf8 before they can
        // match.
        EXPECT_EQ((QStringList{QString::fromUtf8(c.Combo), QString::fromUtf8(c.Cidade), QString::fromUtf8(c.Estado)}), cidades[i]);
    }

    EXPECT_EQ(sf::CategoriasDasDespesas().size(), 9u);
    // Collecting the types in a set ignores their order; with the nine counted above, nine
    // distinct names also mean that no type appears twice.
    QSet<QString> tipos;
    for (const sf::CategoriaDaDespesa &c : sf::CategoriasDasDespesas())
        tipos.insert(QString::fromUtf8(c.Tipo));
    EXPECT_EQ(tipos, (QSet<QString>{"INSS", "IRRF", "ISS", "INSSRPA", "SESTSENAT", QString::fromUtf8("RetençãoCOFINS"),
                                    QString::fromUtf8("RetençãoCSLL"), QString::fromUtf8("RetençãoPIS"),
                                    QString::fromUtf8("RetençãoCSLL_COFINS_PIS")}));
    // Kinds 4 and 47 share one column, 5 has its own, and 6 stands for a kind without a category
    // column, which answers with an empty string.
    for (const auto &[tipo, coluna] : {std::pair{4, "CategoriaSeguridade"}, {47, "CategoriaSeguridade"}, {5, "CategoriaINSSEmpresaRPA"}, {6, ""}})
        EXPECT_EQ(sf::ColunaDaCategoriaINSS(tipo), QString::fromLatin1(coluna)) << tipo;

    // the free-list lines
    TOpcoesDosCampos opcoes{QStringLiteral("EdicaoDocFinanceiro")};
    // Each line is the control's name, an equals sign and the wording of the choice. The two lines
    // carry opposite choices, so an answer that ignored the control's name would fail one of the
    // checks.
    opcoes.Info = {QStringLiteral("edtSetor=Não permitir mais opções"), QStringLiteral("edtTurno=Permitir mais opções")};
    EXPECT_FALSE(opcoes.Permitidas(QStringLiteral("edtSetor")));
    EXPECT_TRUE(opcoes.Permitidas(QStringLiteral("edtTurno")));
    // With no line for the control the list is open: edtSetor, refused a moment ago, is allowed
    // again once the lines are gone.
    opcoes.Info.clear();
    EXPECT_TRUE(opcoes.Permitidas(QStringLiteral("edtSetor")));
}

class TeclasNoEditor : public ModuloConectado {
protected:
    // Builds the editor of a kind on DOCREC or DOCPAG and hands its ownership to the test. It is
    // shown first because a Qt child counts as visible only once its window is shown.
    std::unique_ptr<TEdicaoDocFinanceiro> Novo(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a method that returns the editor.
        EXPECT_FALSE(e->NaoInicializado());
        e->show();
        return e;
    }
    // Sends one key as if foco were the active control. The rule changes its key argument in
    // place, so the local copy is returned: 0 means the key was consumed, and the same number back
    // means it goes on to the control.
    static int Tecla(TEdicaoDocFinanceiro &e, QWidget *foco, int tecla)
    {
        sf::TeclaDoEditor(e, foco, tecla);
        return tecla;
    }
};

TEST_F(TeclasNoEditor, EnterNosOutrosValoresENaGradeDeUmaTransferencia)
{
    auto e = Novo(4, "DOCPAG");
    ASSERT_TRUE(e->pgcOutrosValores && e->edtOutros && e->edtDesconto);
    // A second page gives Enter somewhere to go; the tab widget becomes the owner of the new page.
    e->pgcOutrosValores->addTab(new QWidget, QStringLiteral("Segunda"));
    // as on a settled document
    for (QWidget *w = e->edtOutros; w && w != e.get(); w = w->parentWidget())
        w->setEnabled(true);
    // The loop above enabled the parents as well as the field, because a Qt widget stays disabled
    // under a disabled parent whatever its own setting.
    e->pgcOutrosValores->setCurrentIndex(0);
    // Enter (13) in the last field comes back as 0 and the page goes from 0 to 1.
    EXPECT_EQ(Tecla(*e, e->edtOutros, 13), 0);
    EXPECT_EQ(e->pgcOutrosValores->currentIndex(), 1);
    // the discount moves on only while "Outros" is disabled; otherwise the base's Enter
    e->pgcOutrosValores->setCurrentIndex(0);
    // With "Outros" enabled there is still a field to visit on this page, so 13 comes back
    // untouched and page 0 stays in front.
    EXPECT_EQ(Tecla(*e, e->edtDesconto, 13), 13);
    EXPECT_EQ(e->pgcOutrosValores->currentIndex(), 0);
    e->edtOutros->setEnabled(false);
    EXPECT_EQ(Tecla(*e, e->edtDesconto, 13), 0);
    EXPECT_EQ(e->pgcOutrosValores->currentIndex(), 1);
    // Tab is not a rule of the discount
    EXPECT_EQ(Tecla(*e, e->edtDesconto, 9), 9);

    auto t = Novo(11, "DOCREC");
    TGradeEdicao *grade = t->GradeDeItens();
    ASSERT_TRUE(grade && t->pgcInfo);
    // Only a change of page is required, so the index before the key is kept for comparison
    // instead of a fixed page number.
    const int antes = t->pgcInfo->currentIndex();
    EXPECT_EQ(Tecla(*t, grade, 13), 0);
    EXPECT_NE(t->pgcInfo->currentIndex(), antes);
    // the grid of a sale keeps its Enter
    auto v = Novo(14, "DOCREC");
    ASSERT_TRUE(v->GradeDeItens());
    EXPECT_EQ(Tecla(*v, v->GradeDeItens(), 13), 13);
}

TEST_F(TeclasNoEditor, F3SemBuscarPedidoFicaComOControleEF7SempreConsome)
{
    auto e = Novo(14, "DOCREC");
    ASSERT_TRUE(e->lblPedido && e->pgcInfo);
    // The main page in front and the order label hidden leave F3 with no order to look up.
    e->pgcInfo->setCurrentWidget(e->tbsPrincipal);
    e->lblPedido->hide();
    // False leaves the key with the control. F7 answers true in the same state, and F4 shows that
    // a key without a rule is also left alone.
    EXPECT_FALSE(sf::TeclaDeFuncaoDoEditor(*e, Qt::Key_F3));
    EXPECT_TRUE(sf::TeclaDeFuncaoDoEditor(*e, Qt::Key_F7));
    EXPECT_FALSE(sf::TeclaDeFuncaoDoEditor(*e, Qt::Key_F4));
}

TEST_F(TeclasNoEditor, SoOAdministradorTravaOSetorEUmSetorTravadoRecusaNovosValores)
{
    auto e = Novo(14, "DOCREC");
    ASSERT_TRUE(e->FilhoPeloNome(QStringLiteral("edtSetor")));
    // The name is kept because ModuloDados is shared: the refusals need an ordinary operator,
    // while the locking further down needs the administrator back.
    const QString administrador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    // A try block instead of EXPECT_THROW, so that the text shown to the operator can be compared
    // too.
    try {
        sf::AlternarNaoPermitirMaisOpcoes(*e, QStringLiteral("edtSetor"));
        ADD_FAILURE() << "an operator locked the list";
    } catch (const EErro &x) {
        EXPECT_EQ(x.Mensagem(), QStringLiteral("Somente um administrador pode limitar as opções deste campo"));
    }
    EXPECT_ANY_THROW(sf::EditarOpcoesDoSetorOuTurno(*e, QStringLiteral("edtSetor")));
    // The refused lock must leave no trace: the list is still open and takes a new value.
    EXPECT_TRUE(sf::AceitarNovoValor(*e, QStringLiteral("edtSetor")));
    ModuloDados->UsuarioOperador = administrador;

    // An accepted value raises the flag of its field, as NovoTurno shows below, so both are
    // lowered first; otherwise the acceptance above could be mistaken for a result of the calls
    // that follow.
    e->NovoSetor = e->NovoTurno = false;
    sf::AlternarNaoPermitirMaisOpcoes(*e, QStringLiteral("edtSetor"));
    EXPECT_FALSE(sf::AceitarNovoValor(*e, QStringLiteral("edtSetor")));
    EXPECT_FALSE(e->NovoSetor);
    EXPECT_TRUE(sf::AceitarNovoValor(*e, QStringLiteral("edtTurno")));
    EXPECT_TRUE(e->NovoTurno);
    // stored: another editor reads the lock
    auto outro = Novo(14, "DOCREC");
    EXPECT_FALSE(sf::AceitarNovoValor(*outro, QStringLiteral("edtSetor")));
    // The call is a toggle: on a locked list it unlocks, here through a different editor from the
    // one that locked it.
    sf::AlternarNaoPermitirMaisOpcoes(*outro, QStringLiteral("edtSetor"));
    EXPECT_TRUE(sf::AceitarNovoValor(*outro, QStringLiteral("edtSetor")));
}

TEST_F(TeclasNoEditor, OPaisDaPrestacaoSegueOEstadoEAsCidadesOEstadoDaColuna)
{
    // Two cities in SP and one in RJ let the state filter show. Santos goes in before Campinas, so
    // the expected order below is not the order of insertion.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3548500, 'Santos', 'SP'), "
                                                 "(3509502, 'Campinas', 'SP'), (3303302, 'Niterói', 'RJ')"));
    auto e = Novo(4, "DOCPAG");
    db::Dataset &m = e->TabelaEdicao;
    // Fields accept values only while the record is being edited or inserted, and a new editor may
    // already be in that state.
    if (!m.isEditing())
        m.edit();
    const QString estado = QString::fromUtf8("EstadoLocalDaPrestação"), pais = QString::fromUtf8("PaisLocalDaPrestação");
    if (!m.findField(estado) || !m.findField(pais))
        GTEST_SKIP() << "no place of service on this side";
    // EX and BRASIL contradict each other; the state wins and the country becomes null, not
    // another name.
    m.fieldByName(estado).setValue(QStringLiteral("EX"));
    m.fieldByName(pais).setValue(QStringLiteral("BRASIL"));
    sf::AjustarPaisDaPrestacao(*e);
    EXPECT_TRUE(m.fieldByName(pais).isNull());
    m.fieldByName(estado).setValue(QStringLiteral("SP"));
    m.fieldByName(pais).setValue(QStringLiteral("ARGENTINA"));
    // Nothing calls AjustarPaisDaPrestacao this time: asking for the cities of this combo also
    // corrects the country, so ARGENTINA with SP turns into BRASIL.
    EXPECT_EQ(sf::CidadesDoCombo(*e, QStringLiteral("edtMunicipioPrestacao")), (QStringList{"Campinas", "Santos"}));
    EXPECT_EQ(m.fieldByName(pais).asString(), QStringLiteral("BRASIL"));
    // This combo follows its own state column: RJ yields Niterói although the place of service
    // still says SP.
    m.fieldByName(QString::fromUtf8("EstadoIncidênciaISSQN")).setValue(QStringLiteral("RJ"));
    EXPECT_EQ(sf::CidadesDoCombo(*e, QStringLiteral("edtMunicipioIncidencia")), QStringList{QString::fromUtf8("Niterói")});
}

TEST_F(TeclasNoEditor, ACategorizacaoEmBrancoERecusada)
{
    auto e = Novo(4, "DOCPAG");
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    if (!m.findField(QString::fromUtf8("CategorizaçãoDespesas")))
        GTEST_SKIP() << "no categorisation column";
    // clear() makes the column null, which the change handler must refuse with its message instead
    // of letting it through.
    m.fieldByName(QString::fromUtf8("CategorizaçãoDespesas")).clear();
    try {
        sf::DocfinCategorizacaoDespesasChange(*e);
        ADD_FAILURE() << "a blank categorisation passed";
    } catch (const EErro &x) {
        EXPECT_EQ(x.Mensagem(), QString::fromUtf8("Você deve informar a categorização das despesas"));
    }
}

TEST_F(TeclasNoEditor, OsAdiantamentosSoAoEntrarNoFinanceiroDeUmDocumentoNovo)
{
    // Set before the editor is built, because the editor takes its parameters into Estado; the
    // parameter is put back right after, and the editor goes on with what it has read.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarAdiantamento", "S"));
    auto e = Novo(4, "DOCPAG");
    sf_teste::DefinirParametroDaEmpresa("UsarAdiantamento", nullptr);
    if (!e->Estado.Parametros.UsarAdiantamento)
        GTEST_SKIP() << "no advances for this kind";
    db::Dataset &m = e->TabelaEdicao;
    e->Interativo = false;
    // The advances are offered only for a new document, so the record has to be in Insert, not
    // merely in Edit.
    if (m.state() != db::DatasetState::Insert)
        e->AbrirNovoregistro();
    ASSERT_EQ(m.state(), db::DatasetState::Insert);
    // From here one condition changes at a time. A value of 10 and status P without an issue date
    // give false; the date alone turns the answer to true.
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    EXPECT_FALSE(sf::AbreAdiantamentosAoEntrar(*e)) << "no issue date";
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    EXPECT_TRUE(sf::AbreAdiantamentosAoEntrar(*e));
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("Q"));
    EXPECT_FALSE(sf::AbreAdiantamentosAoEntrar(*e));
    // The status returns to P before the value becomes zero, so the last refusal can come only
    // from the value.
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(0.0);
    EXPECT_FALSE(sf::AbreAdiantamentosAoEntrar(*e));
}

TEST_F(TeclasNoEditor, OFaturamentoTerceirizadoTomaOsDadosDoFornecedor)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (40, 'Prestadora'), (41, 'Tomador')"));
    // Supplier 40 bills client 41. The amounts 120 and 7.5 differ from each other, so values
    // copied into the wrong columns would show.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into FORNEC (FORNECEDOR, Cliente, \"ValorVendaServiço\", AdicionalValorContratado) "
                                                   "values (40, 41, 120, 7.5)"));
    auto e = Novo(4, "DOCPAG");
    ASSERT_TRUE(e->cbxFaturarTerceirizado && e->edtClienteTerceirizado);
    db::Dataset &m = e->TabelaEdicao;
    e->Interativo = false;
    if (!m.isEditing())
        m.edit();
    if (!m.findField(QString::fromUtf8("ValorVendaServiço")))
        GTEST_SKIP() << "no outsourced billing on this side";
    // The supplier comes before the click, because the click takes client and amounts from that
    // supplier's row.
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(40);
    sf::cbxFaturarTerceirizadoClick(*e, QStringLiteral("S"));
    EXPECT_TRUE(e->edtClienteTerceirizado->isEnabled());
    EXPECT_EQ(m.fieldByName(QStringLiteral("Cliente")).asInteger(), 41);
    EXPECT_NEAR(m.fieldByName(QString::fromUtf8("ValorVendaServiço")).asFloat(), 120, 1e-9);
    EXPECT_NEAR(m.fieldByName(QStringLiteral("AdicionalValorContratado")).asFloat(), 7.5, 1e-9);
    EXPECT_EQ(m.fieldByName(QStringLiteral("AFaturar")).asString(), QStringLiteral("S"));
    // Unmarking undoes the copy: the client and the sale value return to null, not to zero, and
    // the client field is disabled again.
    sf::cbxFaturarTerceirizadoClick(*e, QStringLiteral("N"));
    EXPECT_FALSE(e->edtClienteTerceirizado->isEnabled());
    EXPECT_TRUE(m.fieldByName(QStringLiteral("Cliente")).isNull());
    EXPECT_TRUE(m.fieldByName(QString::fromUtf8("ValorVendaServiço")).isNull());
}

// Leaving the reduced-base box marked on a new sale gives every item its product's ICMS data
// again with the reduction forced, and the product's codes; unmarked, nothing changes.
TEST_F(TeclasNoEditor, BaseDoICMSReduzidaRefazOsItens)
{
    // the states' rules off (their default): the product's own rates
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", "Nenhum"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Cliente', 'SP')"));
    // The product holds the values the item must receive later: rate 18, reduction 33.33, CSOSN
    // 102 and MVA 40. Customer and branch are both in SP.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '001')\n"
        "insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'CLI')\n"
        "insert into REF (Numref, Ident, Tipo, CodICMS, ICMS, REDICMS, CSOSN, MVA) values (1, 'Mesa', 'G', '00', 18, 33.33, '102', 40)"));
    // a payable has no such box
    EXPECT_EQ(Novo(7, "DOCPAG")->chkBaseICMSReduzida, nullptr);
    auto e = Novo(14, "DOCREC");
    ASSERT_TRUE(e->chkBaseICMSReduzida);
    e->Interativo = false;
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    m.fieldByName(QStringLiteral("CLIENTE")).setValue(1);
    // The reduction and the CSOSN are emptied after NUMREF, so whatever choosing the product
    // filled in is overwritten and the later values can come only from the box.
    e->AlterarItemDoDocumento(true, [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        d.fieldByName(QStringLiteral("QTDE")).setValue(2);
        d.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        d.fieldByName(QStringLiteral("REDICMS")).setValue(0.0);
        d.fieldByName(QStringLiteral("CSOSN")).clear();
    });
    db::Dataset &itens = *e->ItensDoDocumento();
    const double total = m.fieldByName(QStringLiteral("TOTITENS")).asFloat();
    // The unmarked case runs first, while the reduction is still 0; after the marked one the item
    // would already hold 33.33.
    e->chkBaseICMSReduzida->setChecked(false);
    sf::chkBaseICMSReduzidaExit(*e);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("REDICMS")).asFloat(), 0.0);
    e->chkBaseICMSReduzida->setChecked(true);
    sf::chkBaseICMSReduzidaExit(*e);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("ALIQICMS")).asFloat(), 18.0);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("REDICMS")).asFloat(), 33.33);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CODICMS")).asString().trimmed(), QStringLiteral("00"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("CSOSN")).asString().trimmed(), QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("MVA")).asFloat(), 40.0);
    // The item must be left posted; an item still in edit would keep the changes pending.
    EXPECT_EQ(itens.state(), db::DatasetState::Browse);
    // The recalculation touches tax data only, so quantity times price, and with it the document's
    // item total, stays as it was.
    EXPECT_NEAR(m.fieldByName(QStringLiteral("TOTITENS")).asFloat(), total, 1e-9);
    sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", nullptr);
}

} // namespace teclasdoeditor_teste
