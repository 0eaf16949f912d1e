#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "database/procedures/ChaveNFe.h"
#include "database/procedures/ConsultasExternas.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QPushButton>

#include <memory>

using namespace sf;

namespace camposdocabecalho_teste {

// A business-day rule that tells itself apart: one day back, one day forward.
QDate UmDiaAntes(const QDate &d) { return d.addDays(-1); }
// Both rules move the date even on a working day, so a result shows which of the two was applied:
// the 15th becomes the 14th or the 16th.
QDate UmDiaDepois(const QDate &d) { return d.addDays(1); }

TEST(DatasDoDocumento, MovimentoDaEmissao)
{
    // The clock has a time other than midnight, so keeping the time and dropping it give different
    // results.
    const QDateTime agora(QDate(2026, 3, 10), QTime(14, 25, 7));
    EXPECT_EQ(DataDoMovimento(QDate(2026, 3, 10), agora), agora);
    EXPECT_EQ(DataDoMovimento(QDate(2026, 3, 9), agora), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
}

TEST(DatasDoDocumento, CompetenciaEmBranco)
{
    // Up to the closing day the result is the last day of the previous month, moved by the rule:
    // 10 March gives 28 February and then the 27th, and 5 January crosses the year to 31 December
    // and then the 30th. After the closing day the server's date comes back unmoved. With livre
    // set, or a closing day of 0, it is the second argument, 2 March, also unmoved.
    struct Caso {
        bool livre;
        int dia;
        QDate servidor, esperada;
    } casos[] = {
        // Closing day 10: on the 11th the month is the current one; on the 10th still the last.
        {false, 10, QDate(2026, 3, 11), QDate(2026, 3, 11)},
        {false, 10, QDate(2026, 3, 10), QDate(2026, 2, 27)},
        {false, 10, QDate(2026, 1, 5), QDate(2025, 12, 30)},
        {true, 10, QDate(2026, 3, 10), QDate(2026, 3, 2)},
        {false, 0, QDate(2026, 3, 10), QDate(2026, 3, 2)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.servidor.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(CompetenciaEmBranco({c.livre, c.dia}, QDate(2026, 3, 2), c.servidor, UmDiaAntes), c.esperada);
    }
    // A typed competence: 'L' keeps its day, otherwise the month's end, both to a business day.
    EXPECT_EQ(AjustarDataDeCompetencia(true, QDate(2024, 2, 14), UmDiaAntes), QDate(2024, 2, 13));
    // February 2024 ends on the 29th, and the rule takes that back to the 28th.
    EXPECT_EQ(AjustarDataDeCompetencia(false, QDate(2024, 2, 14), UmDiaAntes), QDate(2024, 2, 28));
}

TEST(DatasDoDocumento, VencimentosEDeslocamento)
{
    using R = RegraDeVencimento;
    // The due date falls in the month after the given date, so 3 December 2026 leads into January
    // 2027. NoDia takes its day from the third argument: 15 gives 15 February, which moves forward
    // to the 16th.
    EXPECT_EQ(Vencimento(R::TributosFederais, QDate(2026, 1, 31), 0, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 19));
    EXPECT_EQ(Vencimento(R::INSS, QDate(2026, 12, 3), 0, UmDiaAntes, UmDiaDepois), QDate(2027, 1, 19));
    EXPECT_EQ(Vencimento(R::ISS, QDate(2026, 1, 31), 0, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 6));
    EXPECT_EQ(Vencimento(R::NoDia, QDate(2026, 1, 31), 15, UmDiaAntes, UmDiaDepois), QDate(2026, 2, 16));
    // The count is signed, second date minus first, so moving to an earlier day gives a negative
    // shift.
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate(2026, 3, 13)), 3);
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate(2026, 3, 7)), -3);
    EXPECT_EQ(DiasDeDeslocamento(QDate(), QDate(2026, 3, 13)), 0) << "a blank issue date shifts nothing";
    EXPECT_EQ(DiasDeDeslocamento(QDate(2026, 3, 10), QDate()), 0) << "nor does one cleared";
}

TEST(DatasDoDocumento, DataContabil)
{
    // Four different dates, so the one returned tells which source was chosen.
    const QDate comp(2026, 1, 31), ent(2026, 2, 3), sai(2026, 2, 4), emi(2026, 2, 1);
    // The competence date needs both of the first two flags; usarCompetencia alone leaves the
    // entry date. Otherwise side, kind and provisao decide together: "Ent" gives the exit date for
    // receivable kind 19 but the issue date for receivable kind 14, and payable kind 4 gives the
    // entry date even with "Emi".
    struct Caso {
        bool usarCompetencia, porCompetencia, receber;
        int tipo;
        const char *provisao;
        QDate esperada;
    } casos[] = {
        {true, true, false, 0, "Ent", comp},
        {true, false, false, 0, "Ent", ent},
        {false, false, false, 0, "Emi", emi},
        {false, false, true, 19, "Ent", sai},
        {false, false, true, 14, "Ent", emi},
        {false, false, false, 4, "Emi", ent},
    };
    for (const Caso &c : casos) {
        // The fields are filled by position and the last four share one type, so a swapped pair
        // would still compile and only the expected dates would show it.
        DatasContabeis d{c.usarCompetencia, c.porCompetencia, c.receber, c.tipo, QString::fromLatin1(c.provisao), comp, ent, sai, emi};
        EXPECT_EQ(ObterDataContabil(d), c.esperada) << c.tipo << " " << c.provisao;
    }
}

TEST(ChaveDoDocumento, CFOPsEChave)
{
    // The list's date: 3-character codes up to the last day of 2002.
    EXPECT_EQ(TamanhoDoCFOPNaData(QDate(2002, 12, 31)), 3);
    EXPECT_EQ(TamanhoDoCFOPNaData(QDate(2003, 1, 1)), 4);

    // The base has 43 digits, and the computed check digit completes the 44 of a key.
    const QString base = QStringLiteral("3126031122233300018155001000012345112345678");
    const QString chave = base + database::DigitoDaChaveNFe(base);
    EXPECT_TRUE(ChaveNFeValida(chave));
    // Adding one modulo 10 always gives a different single digit, with 9 wrapping to 0, so just
    // the check digit is wrong.
    const QString errado = base + QString::number((chave.right(1).toInt() + 1) % 10);
    EXPECT_FALSE(ChaveNFeValida(errado));
    EXPECT_FALSE(ChaveNFeValida(chave.left(43)));
    // A short series is padded with zeros on the left to three characters.
    EXPECT_EQ(SerieDaChave(QStringLiteral("1")), QStringLiteral("001"));
    EXPECT_EQ(SerieDaChave(QStringLiteral("12")), QStringLiteral("012"));
    EXPECT_EQ(SerieDaChave(QStringLiteral("890")), QStringLiteral("890"));
}

TEST(CadastroDoDocumento, ConsumidorFinalEConvenio)
{
    // A missing flag counts like "N". The same mapping is seen through the editor when the
    // customer's ContribuinteICMS changes indFinal.
    EXPECT_EQ(IndicadorDeConsumidorFinal(QStringLiteral("S")), QStringLiteral("0"));
    EXPECT_EQ(IndicadorDeConsumidorFinal(QStringLiteral("N")), QStringLiteral("1"));
    EXPECT_EQ(IndicadorDeConsumidorFinal(QString()), QStringLiteral("1"));
    // 10 % of 250.05 is 25.005, and the half cent rounds up to 25.01.
    EXPECT_DOUBLE_EQ(DescontoDoConvenio(250.05, 10), 25.01);
    EXPECT_DOUBLE_EQ(DescontoDoConvenio(250.00, 10), 25.00);
}

// Personalisations are switched off before and after each test, so a setting left by an earlier
// test cannot alter the editor and none is passed on. Switching them off needs the connected
// module, hence after the base's SetUp and before its TearDown.
class DatasNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

// Moving the issue date three days shifts the pending due dates, the header's too; a settled
// instalment keeps its date.
TEST_F(DatasNoEditor, DeslocarVencimentosPendentes)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    // The test must stop here on failure, because the lines below work on the editor's datasets.
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    m.fieldByName(QStringLiteral("DATAVENC")).setValue(QDate(2026, 3, 20));
    db::Dataset *v = e->Vencimentos();
    ASSERT_NE(v, nullptr);
    if (!v->isActive())
        v->open();
    // The lower-case "p" counts as pending and moves from 20 to 23 June; "Q" is the settled one
    // that stays.
    const struct {
        const char *situacao;
        QDate vencimento, esperado;
    } parcelas[] = {{"P", QDate(2026, 4, 20), QDate(2026, 4, 23)}, {"Q", QDate(2026, 5, 20), QDate(2026, 5, 20)},
                    {"p", QDate(2026, 6, 20), QDate(2026, 6, 23)}};
    for (const auto &p : parcelas) {
        v->append();
        v->fieldByName(QStringLiteral("SITPGTO")).setValue(QString::fromLatin1(p.situacao));
        v->fieldByName(QStringLiteral("DATAVENC")).setValue(p.vencimento);
        v->post();
    }
    DeslocarVencimentos(*e, 3);
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), QDate(2026, 3, 23));
    // Rows are matched to the expected dates by position, which relies on the dataset giving them
    // back in the order they were appended.
    int i = 0;
    for (v->first(); !v->eof(); v->next(), ++i)
        EXPECT_EQ(v->fieldByName(QStringLiteral("DATAVENC")).asDateTime().date(), parcelas[i].esperado) << i;
}

// A new payable's issue date of today gives the entry the server's date and time; another day
// gives that day at midnight.
TEST_F(DatasNoEditor, MovimentoComHoraDoServidor)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    // The entry date is derived here for a record being inserted, so the state is confirmed before
    // any date is set.
    ASSERT_EQ(m.state(), db::DatasetState::Insert);
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Yesterday comes first so that setting today is a real change, and the entry date has to go
    // from midnight to a time of day.
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje.addDays(-1));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATENT")).asDateTime(), QDateTime(hoje.addDays(-1), QTime(0, 0)));
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje);
    const QDateTime movimento = m.fieldByName(QStringLiteral("DATENT")).asDateTime();
    EXPECT_EQ(movimento.date(), hoje);
    // The server's clock is read again after the field was filled, so the two times may differ;
    // two minutes are allowed.
    EXPECT_LE(qAbs(movimento.secsTo(ModuloDados->ObterDataHoraServidor())), 120);
}

} // namespace camposdocabecalho_teste

namespace camposdocabecalho_teste {

// Adds the steps shared by the header tests: opening an editor of a given kind and table, reaching
// a header field by name, and creating a customer.
class CabecalhoNoEditor : public DatasNoEditor {
protected:
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        // ASSERT macros cannot be used in a function that returns a value, so a failed opening is
        // recorded and the test still goes on with the editor.
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    // Names are read as UTF-8 because some columns have accents, such as "Veículo" and "Odômetro".
    static db::Field &Campo(TEdicaoDocFinanceiro &e, const char *nome) { return e.TabelaEdicao.fieldByName(QString::fromUtf8(nome)); }
    // A customer needs a row in two databases: the name in Geral and the commercial data in
    // Empresa. Columns and values are pasted into the SQL, so they must match in number and order,
    // and text values must bring their own quotes. Customer 12 with column "Convênio" and value 3
    // becomes (CLIENTE,"Convênio") values (12,3); with both empty no comma is added.
    void Cliente(int numero, const QString &colunas, const QString &valores)
    {
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Cliente %1')").arg(numero));
        ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE%1) values (%2%3)")
                                         .arg(colunas.isEmpty() ? QString() : u',' + colunas)
                                         .arg(numero)
                                         .arg(valores.isEmpty() ? QString() : u',' + valores));
    }
};

// The local brings its branch and, once, its cost centre; the transfer button follows the
// company's local of manual transfers.
TEST_F(CabecalhoNoEditor, LocalDoDocumento)
{
    // The three locals cover a branch with cost centre CC1, another branch with CC2, and neither
    // branch nor cost centre.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('001', 'Matriz', '01', 'CC1')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('002', 'Loja', '02', 'CC2')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('003', 'Sem filial')"));
    auto e = Editor(7, "DOCPAG");
    db::Dataset *cc = e->Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_NE(cc, nullptr);
    if (!cc->isActive())
        cc->open();
    Campo(*e, "LOCAL").setValue(QStringLiteral("001"));
    EXPECT_EQ(Campo(*e, "FILIAL").asString(), QStringLiteral("01"));
    // The editor is never shown, so isVisible would be false in any case; isHidden tells whether
    // the button itself was hidden.
    EXPECT_FALSE(e->btnTransferir->isHidden());
    // Asserted because the next lines read the current cost centre line, which must exist.
    ASSERT_EQ(cc->recordCount(), 1);
    EXPECT_EQ(cc->fieldByName(QStringLiteral("CONTACC")).asString(), QStringLiteral("CC1"));
    EXPECT_TRUE(cc->fieldByName(QStringLiteral("VALOR")).isNull()) << "no value yet, no value on the line";
    Campo(*e, "LOCAL").setValue(QStringLiteral("002"));
    EXPECT_EQ(Campo(*e, "FILIAL").asString(), QStringLiteral("02"));
    EXPECT_EQ(cc->recordCount(), 1) << "the lines are no longer empty";
    EXPECT_TRUE(e->btnTransferir->isHidden());
    // A local without a branch leaves the branch as it was.
    Campo(*e, "LOCAL").setValue(QStringLiteral("003"));
    EXPECT_EQ(Campo(*e, "FILIAL").asString(), QStringLiteral("02"));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set LocalDaTransferenciaManual='002'"));
    // The update goes straight to the table, so the parameters are reopened for the editor to see
    // it. LOCAL stands at 003 by now, which makes setting 002 a change that runs the rule again.
    ModuloDados->ReabrirParametrosEmpresa();
    Campo(*e, "LOCAL").setValue(QStringLiteral("002"));
    EXPECT_FALSE(e->btnTransferir->isHidden());
    // The items' locals are those of the document's branch.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('004', 'Anexo', '02')"));
    // Local 004 was inserted with the editor already open, so the list is loaded again. The
    // document is on branch 02, which has locals 002 and 004.
    CarregarLocaisDaFilial(*e);
    EXPECT_EQ(LocaisDoDocumento(*e).recordCount(), 2);
}

// A new sale takes the customer's delivery address whole; another customer replaces it whole,
// and the final-consumer flag follows each one.
TEST_F(CabecalhoNoEditor, EnderecoEConsumidorFinalDoCliente)
{
    // Customer 10 has a full address and customer 11 just a street, so anything left over from the
    // first shows up as a filled field after the switch.
    Cliente(10, QStringLiteral("ENDENT, NUMENT, BAIRROENT, CIDADEENT, ESTADOENT, CEPENT, ContribuinteICMS"),
            QStringLiteral("'Rua A', '10', 'Centro', 'Lavras', 'MG', '37200000', 'S'"));
    Cliente(11, QStringLiteral("ENDENT, ContribuinteICMS"), QStringLiteral("'Rua B', 'N'"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", "Só ICMS"));
    // The customer's ICMS standing is read with the document's states, which need its local.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
    auto e = Editor(14, "DOCREC");
    // The indFinal checks count on the fiscal setting made above, so the test ends here if it did
    // not turn on either fiscal page.
    ASSERT_TRUE(e->Fiscal.Guia || e->Fiscal.GuiaReduzida);
    Campo(*e, "LOCAL").setValue(QStringLiteral("001"));
    Campo(*e, "CLIENTE").setValue(10);
    EXPECT_EQ(Campo(*e, "ENDENT").asString(), QStringLiteral("Rua A"));
    EXPECT_EQ(Campo(*e, "CEPENT").asString(), QStringLiteral("37200000"));
    EXPECT_EQ(Campo(*e, "indFinal").asString(), QStringLiteral("0"));
    // Number and post code must become null, not keep "10" and "37200000", since customer 11 has
    // neither.
    Campo(*e, "CLIENTE").setValue(11);
    EXPECT_EQ(Campo(*e, "ENDENT").asString(), QStringLiteral("Rua B"));
    EXPECT_TRUE(Campo(*e, "NUMENT").isNull()) << "no line of the first customer's address stays";
    EXPECT_TRUE(Campo(*e, "CEPENT").isNull());
    EXPECT_EQ(Campo(*e, "indFinal").asString(), QStringLiteral("1"));
}

// A new sale for a customer with a 10 % agreement: the discount follows the items total, to
// the cent.
TEST_F(CabecalhoNoEditor, DescontoDoConvenio)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"Convênio\" (\"Número\", Nome, Desconto) values (3, 'Sindicato', 10)"));
    Cliente(12, QString::fromUtf8("\"Convênio\""), QStringLiteral("3"));
    auto e = Editor(14, "DOCREC");
    // The total is set before the customer, so choosing the customer must already compute the
    // discount. The later change to 300 checks the other direction, with the rate the editor has
    // kept: 10 % gives 30.
    Campo(*e, "TOTITENS").setValue(250.05);
    Campo(*e, "CLIENTE").setValue(12);
    EXPECT_DOUBLE_EQ(Campo(*e, "DESCINC").asFloat(), 25.01);
    EXPECT_DOUBLE_EQ(e->TaxaConvenio, 10.0);
    Campo(*e, "TOTITENS").setValue(300.0);
    EXPECT_DOUBLE_EQ(Campo(*e, "DESCINC").asFloat(), 30.0);
    EXPECT_TRUE(e->edtContraparte->toolTip().contains(QStringLiteral("Sindicato")));
    // the next sale starts without the last customer's agreement
    e->Interativo = false; // the sale is given up without the question
    e->DataSetsCancel();
    // The rate and the tooltip belong to the editor object, not to the record, so cancelling the
    // record's data does not by itself clear them. The same editor is reused to show that they are
    // reset.
    e->AbrirNovoregistro();
    EXPECT_DOUBLE_EQ(e->TaxaConvenio, 0.0);
    EXPECT_TRUE(e->edtContraparte->toolTip().isEmpty());
}

// The post code fills an empty delivery address; one not found changes nothing.
TEST_F(CabecalhoNoEditor, EnderecoPeloCEP)
{
    database::DefinirFonteDeCEP([](const QString &cep, const db::Connection *) -> std::optional<database::DadosDoCEP> {
        if (cep != u"37200000")
            return std::nullopt;
        database::DadosDoCEP d;
        d.cep = cep;
        d.logradouro = QStringLiteral("Rua do CEP");
        d.bairro = QStringLiteral("Bairro");
        d.cidade = QStringLiteral("Lavras");
        d.uf = QStringLiteral("MG");
        return d;
    });
    auto e = Editor(14, "DOCREC");
    // The unknown code is tried while the address is still empty, so a null street shows that
    // nothing was written. The address is then still empty for the known code to fill.
    Campo(*e, "CEPENT").setValue(QStringLiteral("99999999"));
    EXPECT_TRUE(Campo(*e, "ENDENT").isNull());
    Campo(*e, "CEPENT").setValue(QStringLiteral("37200000"));
    EXPECT_EQ(Campo(*e, "ENDENT").asString(), QStringLiteral("Rua do CEP"));
    EXPECT_EQ(Campo(*e, "CIDADEENT").asString(), QStringLiteral("Lavras"));
    EXPECT_EQ(Campo(*e, "ESTADOENT").asString(), QStringLiteral("MG"));
    // The source is shared beyond this editor, so it is cleared for the lambda not to answer in
    // later tests.
    database::DefinirFonteDeCEP({});
}

} // namespace camposdocabecalho_teste

namespace camposdocabecalho_teste {

// Two transport documents open at once: each copies its own vehicle's plate, whatever the
// other chose last.
TEST_F(CabecalhoNoEditor, PlacaDoProprioVeiculo)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"Veículo\" (\"Veículo\", Marca, Placa, UFPlaca) values "
                                                   "(1, 'Volvo', 'AAA1111', 'MG'), (2, 'Scania', 'BBB2222', 'SP')"));
    auto a = Editor(21, "DOCREC");
    auto b = Editor(21, "DOCREC");
    Campo(*a, "Veículo").setValue(1);
    Campo(*b, "Veículo").setValue(2);
    // The first editor copies after the second has chosen vehicle 2. If both read one shared
    // current vehicle, this would bring BBB2222 into the first document.
    lblbscVeiculoClick(*a);
    lblbscVeiculoClick(*b);
    EXPECT_EQ(Campo(*a, "PLACA").asString(), QStringLiteral("AAA1111"));
    EXPECT_EQ(Campo(*a, "MARCA").asString(), QStringLiteral("Volvo"));
    EXPECT_EQ(Campo(*b, "PLACA").asString(), QStringLiteral("BBB2222"));
    EXPECT_EQ(Campo(*b, "UFPLACA").asString(), QStringLiteral("SP"));
    auto c = Editor(21, "DOCREC");
    // This editor has no vehicle chosen, so there is nothing to copy and the click is refused.
    EXPECT_THROW(lblbscVeiculoClick(*c), EErro);
}

// A lubrication note's reading: none, negative, or changed outside maintenance is refused.
TEST_F(CabecalhoNoEditor, MarcacaoDaLubrificacao)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into \"Veículo\" (\"Veículo\", UnidadeMedidor) values (1, 'H')"));
    auto e = Editor(46, "DOCREC");
    Campo(*e, "Veículo").setValue(1);
    // An empty recusa marks a reading that must be accepted. The accepted one comes last, so the
    // field can be checked for 120.5 after the loop.
    const struct {
        QVariant marcacao;
        const char *recusa;
    } casos[] = {{QVariant(), "Marcação não foi informada"}, {-1.0, "A marcação não pode ser negativa"}, {120.5, ""}};
    for (const auto &c : casos) {
        try {
            // The refusal is thrown out of setValue itself. If a bad reading passes, the next line
            // fails because recusa is not empty; if a good one is refused, its message fails
            // against the empty text.
            Campo(*e, "Odômetro").setValue(c.marcacao);
            EXPECT_STREQ(c.recusa, "");
        } catch (const EErro &erro) {
            EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(c.recusa));
        }
    }
    EXPECT_DOUBLE_EQ(Campo(*e, "Odômetro").asFloat(), 120.5);
}

} // namespace camposdocabecalho_teste

namespace camposdocabecalho_teste {

// Each flag on takes its part off only in its kinds and side.
TEST(ModoSimplificado, SupressoesPorTipoELado)
{
    EXPECT_EQ(SupressoesDoModoSimplificado().size(), 11u);
    // Every flag is answered with a lower-case "s", which must count as on, so what is left out
    // depends on kind and side alone.
    const auto todas = [](const char *) { return QStringLiteral("s"); };
    // Collects parameter names in the order the function returns them, and the comparisons below
    // depend on that order.
    const auto alvos = [&](int tipo, bool receber) {
        QStringList r;
        for (const SupressaoDoModoSimplificado *s : SupressoesQueSeAplicam(tipo, receber, todas))
            r << QString::fromUtf8(s->Parametro);
        return r;
    };
    EXPECT_EQ(alvos(0, true), (QStringList{QString::fromUtf8("SuprimirHistórico"), QStringLiteral("SuprimirSITPGTO"),
                                           QStringLiteral("SuprimirGuiaFiscalRC"), QString::fromUtf8("SuprimirGuiaQuitação"),
                                           QString::fromUtf8("SuprimirGuiaClassificação"), QStringLiteral("SuprimirGuiaTransporteRC")}));
    // Four suppressions are common to both cases: history, SITPGTO, settlement and classification.
    // The transport page has its own flag on each side, so here it is
    // SuprimirGuiaTransporteEntrada in place of SuprimirGuiaTransporteRC.
    EXPECT_EQ(alvos(7, false), (QStringList{QString::fromUtf8("SuprimirHistórico"), QStringLiteral("SuprimirSITPGTO"),
                                            QStringLiteral("SuprimirNUMREF"), QStringLiteral("SuprimirComplemento"),
                                            QString::fromUtf8("SuprimirObservações"), QString::fromUtf8("SuprimirGuiaQuitação"),
                                            QString::fromUtf8("SuprimirGuiaClassificação"), QStringLiteral("SuprimirGuiaTransporteEntrada")}));
    // A flag off suppresses nothing.
    EXPECT_TRUE(SupressoesQueSeAplicam(14, true, [](const char *) { return QStringLiteral("N"); }).empty());
}

} // namespace camposdocabecalho_teste

namespace camposdocabecalho_teste {

// The tyre's history id is read from free text; only an existing, unlinked row links.
TEST_F(CabecalhoNoEditor, PneuVinculadoAVenda)
{
    // The id is the text between parentheses, and it is taken just when the label is "Id
    // Histórico". A missing closing parenthesis or another label gives an empty string.
    EXPECT_EQ(ExtrairIdHistoricoPneu(QStringLiteral("Pneu 295 (17) recapado"), QString::fromUtf8("Id Histórico")), QStringLiteral("17"));
    EXPECT_EQ(ExtrairIdHistoricoPneu(QStringLiteral("Pneu 295 (17"), QString::fromUtf8("Id Histórico")), QString());
    EXPECT_EQ(ExtrairIdHistoricoPneu(QStringLiteral("(17)"), QStringLiteral("Complemento")), QString());
    // The row is created without ID_DOCRECIT, so it starts unlinked and can be linked once.
    ModuloDados->Empresa.execute(QStringLiteral("insert into PneuHis (ID_PneuHis, ID_Pneu) values (17, 5)"));
    EXPECT_NO_THROW(VincularPneuAVenda(QStringLiteral("17"), 900));
    // Row 17 is linked by now, row 18 does not exist, and the last two texts are not numbers. Each
    // must throw and leave the table as it is.
    for (const char *id : {"17", "18", "17 or 1=1", ""}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(VincularPneuAVenda(QString::fromLatin1(id), 901), EErro);
    }
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select ID_DOCRECIT from PneuHis where ID_PneuHis=17"));
    d.open();
    // Still 900: none of the refused attempts with 901 replaced the first link.
    EXPECT_EQ(d.field(0).asInteger(), 900);
}

} // namespace camposdocabecalho_teste
