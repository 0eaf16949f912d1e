// The monthly calculation of the fixed assets on a company made by the program: the balances,
// lines and marks it writes, to the cent, and the undoing of it.
#include "assets/calculo/CalculoDoAtivo.h"
#include "assets/calculo/Valor.h"
#include "Repositorio/core/Excecoes.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <gtest/gtest.h>

namespace {

using assets::TValor;

QVariant M(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

class CalculoDoAtivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D, IndiceCorrecaoAtivo='IGP'"), {M(2026, 2, 28)});
        for (int mes = 1; mes <= 8; ++mes)
            Indice(mes, 1.0);
    }

    static void Executar(const QString &sql, const QVariantList &valores = {}, db::Connection *c = nullptr)
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(c ? c : &ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < d.params().count(); ++i)
            d.params()[i].setValue(valores.value(i));
        d.execSQL();
    }
    static QList<QVariantList> Linhas(const QString &sql, const QVariantList &valores = {})
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < d.params().count(); ++i)
            d.params()[i].setValue(valores.value(i));
        d.open();
        QList<QVariantList> r;
        for (; !d.eof(); d.next()) {
            QVariantList l;
            for (int i = 0; i < d.fieldCount(); ++i)
                l << d.field(i).value();
            r << l;
        }
        return r;
    }
    // The index of a month of 2026, dated the 1st, and a stale value earlier in the month.
    static void Indice(int mes, double valor)
    {
        Executar(QStringLiteral("delete from LCBA5 where A05_CODMOE='IGP' and A05_DATMOE>=:I and A05_DATMOE<:F"),
                 {M(2026, mes, 1), QDateTime(QDate(2026, mes, 1).addMonths(1), QTime(0, 0))}, &ModuloDados->Geral);
        Executar(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('IGP', :D, :V)"),
                 {M(2026, mes, 1), 0.5}, &ModuloDados->Geral);
        Executar(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('IGP', :D, :V)"),
                 {M(2026, mes, 2), valor}, &ModuloDados->Geral);
    }
    // An asset starting from the balances of group '0' at the end of February.
    static void BemComSaldo(int numero, double vb, double vd, double taxa)
    {
        Executar(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTABSE, TAXADEP, SITBEM) values (:N, :D, :B, :T, 'A')"),
                 {numero, QStringLiteral("Bem %1").arg(numero), M(2026, 2, 10), taxa});
        Executar(QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (:N, '0', :VB, :VD)"), {numero, vb, vd});
    }
    static void Ocorrencia(int bem, const QVariant &data, const char *codigo, double valor, const QVariant &perc = {},
                           const QVariant &percdep = {})
    {
        Executar(QStringLiteral("insert into OCORBEM (NUMBEM, DATAOCOR, OCORRENCIA, VALOR, PERC, PERCDEP) values (:N, :D, :O, :V, "
                                ":P, :PD)"),
                 {bem, data, QString::fromLatin1(codigo), valor, perc, percdep});
    }
    // "grupo código VALORDP/VALORCB/VALORCD dd" of the asset's lines, in order.
    static QStringList Lancamentos(int bem)
    {
        QStringList r;
        for (const QVariantList &l :
             Linhas(QStringLiteral("select GRUPO, OCORRENCIA, VALORDP, VALORCB, VALORCD, DATALCT from LCTBEM where NUMBEM=:N order by "
                                   "NUMLCT"),
                    {bem}))
            r << QStringLiteral("%1 %2 %3/%4/%5 %6")
                     .arg(l[0].toString(), l[1].toString(), TValor::DeVariant(l[2]).Texto(), TValor::DeVariant(l[3]).Texto(),
                          TValor::DeVariant(l[4]).Texto(), l[5].toDateTime().date().toString(QStringLiteral("dd/MM")));
        return r;
    }
    // "grupo VALBEM/VALDEP dd/MM" of the asset's balances.
    static QStringList Saldos(int bem)
    {
        QStringList r;
        for (const QVariantList &l :
             Linhas(QStringLiteral("select GRUPO, VALBEM, VALDEP, DATASDO from SDOBEM where NUMBEM=:N order by DATASDO, GRUPO"), {bem}))
            r << QStringLiteral("%1 %2/%3 %4")
                     .arg(l[0].toString(), TValor::DeVariant(l[1]).Texto(), TValor::DeVariant(l[2]).Texto(),
                          l[3].toDateTime().date().toString(QStringLiteral("dd/MM")));
        return r;
    }
    static QDate DataSaldo() { return assets::LerParametrosDoAtivo(ModuloDados->Empresa).DataSaldo; }

    std::unique_ptr<assets::TCalculoDoAtivo> Calcular(const QDate &ate, bool substituir = false, const QDate &hoje = QDate(2026, 6, 15))
    {
        auto c = std::make_unique<assets::TCalculoDoAtivo>(ModuloDados->Empresa, ModuloDados->Geral, hoje, QStringLiteral("teste"));
        c->Executar(ate, substituir);
        return c;
    }
};

TEST(ValorDoAtivo, ArredondaAoCentavoComoODinheiro)
{
    const struct {
        double valor;
        const char *centavos;
    } casos[] = {{1.005, "1.010000"}, {1.004999, "1.000000"}, {-1.235, "-1.230000"}, {-1.2351, "-1.240000"}, {0.000001, "0.000000"}};
    for (const auto &c : casos)
        EXPECT_EQ(TValor::DeDouble(c.valor).Arredondado().Texto(), QString::fromLatin1(c.centavos)) << c.valor;
    // 1/3 of a cent kept to the millionth; once to the cent, a share of 2.5 exactly rounds up
    EXPECT_EQ(TValor::MultiplicarDividir(TValor::DeInteiro(1), TValor::DeInteiro(1), TValor::DeInteiro(300)).Texto(), QStringLiteral("0.003333"));
    EXPECT_EQ(TValor::MultiplicarDividirAoCentavo(TValor::DeDouble(0.05), TValor::DeInteiro(50), TValor::DeInteiro(100)).Texto(),
              QStringLiteral("0.030000"));
}

// The month's depreciation and correction, each line the difference of rounded balances.
TEST_F(CalculoDoAtivo, DepreciacaoECorrecaoDoMes)
{
    BemComSaldo(1, 12000, 3000, 10);
    Indice(4, 1.1);
    const auto c = Calcular(QDate(2026, 3, 1));
    EXPECT_TRUE(c->Erros().empty()) << c->Erros().front().Mensagem.toStdString();
    EXPECT_EQ(Lancamentos(1), QStringList{QStringLiteral("0 1 100.000000/1200.000000/310.000000 31/03")});
    EXPECT_EQ(Saldos(1), (QStringList{QStringLiteral("0 12000.000000/3000.000000 28/02"),
                                      QStringLiteral("0 13200.000000/3410.000000 31/03")}));
    EXPECT_EQ(c->Resumo(), QStringLiteral("Cálculo concluído - 1 bens tiveram o saldo atualizado - Mês fechado"));
    EXPECT_EQ(DataSaldo(), QDate(2026, 3, 31));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from RegMov where Tipo='Cálculo do ativo'")).value(0).value(0).toInt(), 1);
}

// The rate of the month: the newest TXDEPBEM row, else the asset's, less the reduction in force;
// a reduction outside 0..100 % leaves it; the depreciation never passes VB - VD.
TEST_F(CalculoDoAtivo, TaxaReducaoELimiteDaDepreciacao)
{
    const struct {
        const char *caso;
        double vb, vd, taxa;
        QVariant percred;
        const char *linha;
    } casos[] = {
        {"sem redução", 12000, 0, 10, {}, "0 1 100.000000/0.000000/0.000000 31/03"},
        {"redução de 30", 12000, 0, 10, 30.0, "0 1 70.000000/0.000000/0.000000 31/03"},
        {"redução de 150", 12000, 0, 10, 150.0, "0 1 100.000000/0.000000/0.000000 31/03"},
        {"redução de -10", 12000, 0, 10, -10.0, "0 1 100.000000/0.000000/0.000000 31/03"},
        {"restam 5", 1000, 995, 12, {}, "0 1 5.000000/0.000000/0.000000 31/03"},
        {"um terço de centavo", 1, 0, 4, {}, "0 1 0.000000/0.000000/0.000000 31/03"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++n;
        Executar(QStringLiteral("delete from REDTXDEP"));
        Executar(QStringLiteral("delete from LCTBEM"));
        Executar(QStringLiteral("delete from SDOBEM"));
        Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D"), {M(2026, 2, 28)});
        if (c.percred.isValid())
            Executar(QStringLiteral("insert into REDTXDEP (DATINI, PERCRED) values (:D, :P)"), {M(2026, 1, 1), c.percred});
        BemComSaldo(n, c.vb, c.vd, c.taxa);
        const auto r = Calcular(QDate(2026, 3, 1));
        EXPECT_TRUE(r->Erros().empty());
        EXPECT_EQ(Lancamentos(n), QStringList{QString::fromLatin1(c.linha)});
        Executar(QStringLiteral("delete from BENS"));
        Executar(QStringLiteral("delete from BSEBEM"));
    }
    // A TXDEPBEM row dated on the month's last day is in force in that month.
    BemComSaldo(50, 12000, 0, 10);
    Executar(QStringLiteral("insert into TXDEPBEM (NUMBEM, Data, Taxa) values (50, :D, 20)"), {M(2026, 3, 31)});
    Executar(QStringLiteral("insert into TXDEPBEM (NUMBEM, Data, Taxa) values (50, :D, 30)"), {M(2026, 4, 1)});
    Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D"), {M(2026, 2, 28)});
    Executar(QStringLiteral("delete from REDTXDEP"));
    Calcular(QDate(2026, 3, 1));
    EXPECT_EQ(Lancamentos(50), QStringList{QStringLiteral("0 1 200.000000/0.000000/0.000000 31/03")});
}

// A fully depreciated group keeps VD = VB and writes nothing more while the index stands still.
TEST_F(CalculoDoAtivo, GrupoDepreciadoNaoLancaMais)
{
    BemComSaldo(1, 1000, 995, 12);
    const auto c = Calcular(QDate(2026, 5, 1));
    EXPECT_TRUE(c->Erros().empty());
    EXPECT_EQ(Lancamentos(1), QStringList{QStringLiteral("0 1 5.000000/0.000000/0.000000 31/03")});
    EXPECT_EQ(Saldos(1).last(), QStringLiteral("0 1000.000000/1000.000000 31/05"));
    EXPECT_EQ(DataSaldo(), QDate(2026, 5, 31));
}

// Additions, write-offs and revaluations of the month, with a rate of 0 and a steady index.
TEST_F(CalculoDoAtivo, OcorrenciasDoMes)
{
    const struct {
        const char *caso;
        const char *codigo;
        double valor;
        QVariant perc, percdep;
        QStringList linhas, saldos;
    } casos[] = {
        {"baixa parcial de 25 %", "8", 100, 25.0, {}, {"0 8 250.000000/100.000000/0.000000 15/03"}, {"0 750.000000/300.000000 31/03"}},
        {"com 60 % da depreciação", "8", 100, 25.0, 60.0, {"0 8 250.000000/150.000000/0.000000 15/03"},
         {"0 750.000000/250.000000 31/03"}},
        {"reavaliação a 900", "2", 900, {}, {}, {"1 2 300.000000/0.000000/0.000000 15/03"},
         {"0 1000.000000/400.000000 31/03", "1 300.000000/0.000000 31/03"}},
        {"reavaliação abaixo do valor líquido", "2", 500, {}, {}, {}, {"0 1000.000000/400.000000 31/03"}},
        {"adição", "0", 150.5, {}, {}, {"0 0 150.500000/0.000000/0.000000 15/03"}, {"0 1150.500000/400.000000 31/03"}},
        {"baixa de passivo", "A", 200.004, {}, {}, {"0 A 200.000000/0.000000/0.000000 15/03"}, {"0 800.000000/400.000000 31/03"}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ++n;
        Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D"), {M(2026, 2, 28)});
        BemComSaldo(n, 1000, 400, 0);
        Ocorrencia(n, M(2026, 3, 15), c.codigo, c.valor, c.perc, c.percdep);
        const auto r = Calcular(QDate(2026, 3, 1));
        EXPECT_TRUE(r->Erros().empty());
        EXPECT_EQ(Lancamentos(n), c.linhas);
        QStringList saldos = Saldos(n);
        saldos.removeFirst();  // the opening balance
        EXPECT_EQ(saldos, c.saldos);
    }
}

// An asset acquired in the month: its value, the acquisition line and no depreciation; the next
// month depreciates VALAQS × rate / 1200.
TEST_F(CalculoDoAtivo, AquisicaoNoMes)
{
    Executar(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, TAXADEP, SITBEM) values (7, 'Trator', :D, 6000, "
                            "20, 'A')"),
             {M(2026, 3, 20)});
    Executar(QStringLiteral("insert into OCORBEM (NUMBEM, DATAOCOR, OCORRENCIA, VALOR) values (7, :D, 'Q', 6000)"), {M(2026, 3, 20)});
    Executar(QStringLiteral("update PARFN set \"ContabilizarAquisiçãoNoAtivo\"='S'"));
    const auto c = Calcular(QDate(2026, 4, 1));
    EXPECT_TRUE(c->Erros().empty());
    EXPECT_EQ(Lancamentos(7), (QStringList{QStringLiteral("0 Q 6000.000000/0.000000/0.000000 20/03"),
                                           QStringLiteral("0 1 100.000000/0.000000/0.000000 30/04")}));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from LCTBEM where OCORRENCIA='Q' and NUMOCO is not null")).value(0).value(0).toInt(), 1);
    EXPECT_EQ(Saldos(7), (QStringList{QStringLiteral("0 6000.000000/0.000000 31/03"), QStringLiteral("0 6000.000000/100.000000 30/04")}));
}

// A total write-off on the 10th ends the asset's month there: no balance is written, and a second
// run of the month, possible while another asset's error keeps it open, adds nothing.
TEST_F(CalculoDoAtivo, BaixaTotalNaoSeRepete)
{
    BemComSaldo(1, 12000, 3000, 12);
    Ocorrencia(1, M(2026, 3, 10), "9", 5000);
    // acquired long ago with no balance: an error of its own every run
    Executar(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, SITBEM) values (2, 'Sem saldo', :D, 10, 'A')"),
             {M(2025, 1, 5)});
    const QStringList esperadas{QStringLiteral("0 1 120.000000/0.000000/0.000000 10/03"),
                                QStringLiteral("0 9 12000.000000/3120.000000/0.000000 10/03")};
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto c = Calcular(QDate(2026, 3, 1));
        ASSERT_EQ(c->Erros().size(), 1u);
        EXPECT_EQ(c->Erros().front().Bem, 2);
        EXPECT_EQ(c->Erros().front().Mensagem, QStringLiteral("Data de aquisição é anterior ao mês do cálculo e não há saldo calculado"));
        EXPECT_FALSE(c->MesFechado());
        EXPECT_EQ(Lancamentos(1), esperadas);
        EXPECT_EQ(Saldos(1), QStringList{QStringLiteral("0 12000.000000/3000.000000 28/02")});
        const auto bem = Linhas(QStringLiteral("select SITBEM, DATASIT from BENS where NUMBEM=1")).value(0);
        EXPECT_EQ(bem.value(0).toString(), QStringLiteral("B"));
        EXPECT_EQ(bem.value(1).toDateTime().date(), QDate(2026, 3, 10));
    }
    EXPECT_EQ(DataSaldo(), QDate(2026, 2, 28));

    // With the other asset mended the month closes, and the written-off asset is left out of April.
    Executar(QStringLiteral("delete from BENS where NUMBEM=2"));
    EXPECT_TRUE(Calcular(QDate(2026, 3, 1))->MesFechado());
    EXPECT_EQ(Lancamentos(1), esperadas);
    const auto abril = Calcular(QDate(2026, 4, 1));
    EXPECT_EQ(abril->BensAtualizados(), 0);
    EXPECT_EQ(Lancamentos(1), esperadas);
}

// Undoing restores what the months wrote off, and moves the mark in the same transaction.
TEST_F(CalculoDoAtivo, ExclusaoDoCalculo)
{
    BemComSaldo(1, 12000, 3000, 12);
    BemComSaldo(2, 500, 0, 12);
    Ocorrencia(1, M(2026, 4, 10), "9", 5000);
    ASSERT_TRUE(Calcular(QDate(2026, 4, 1))->MesFechado());
    ASSERT_EQ(DataSaldo(), QDate(2026, 4, 30));
    ASSERT_EQ(Linhas(QStringLiteral("select SITBEM from BENS where NUMBEM=1")).value(0).value(0).toString(), QStringLiteral("B"));

    // a month posted to the journal is kept
    Executar(QStringLiteral("update PEMPRESA set \"MêsContabilizaçãoAtivo\"=:D"), {M(2026, 4, 30)}, &ModuloDados->EmpresaAdm);
    EXPECT_THROW(assets::ExcluirCalculoDoAtivo(ModuloDados->Empresa, QDate(2026, 4, 1), QStringLiteral("teste")), EErro);
    Executar(QStringLiteral("update PEMPRESA set \"MêsContabilizaçãoAtivo\"=:D"), {M(2026, 3, 31)}, &ModuloDados->EmpresaAdm);
    // beyond the mark, and more than six months back
    EXPECT_THROW(assets::ExcluirCalculoDoAtivo(ModuloDados->Empresa, QDate(2026, 5, 1), QStringLiteral("teste")), EErro);
    EXPECT_THROW(assets::ExcluirCalculoDoAtivo(ModuloDados->Empresa, QDate(2025, 9, 1), QStringLiteral("teste")), EErro);
    EXPECT_EQ(DataSaldo(), QDate(2026, 4, 30));

    assets::ExcluirCalculoDoAtivo(ModuloDados->Empresa, QDate(2026, 4, 1), QStringLiteral("teste"));
    EXPECT_EQ(DataSaldo(), QDate(2026, 3, 31));
    const auto bem = Linhas(QStringLiteral("select SITBEM, DATASIT from BENS where NUMBEM=1")).value(0);
    EXPECT_EQ(bem.value(0).toString(), QStringLiteral("A"));
    EXPECT_TRUE(bem.value(1).isNull());
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from LCTBEM where DATALCT>=:D"), {M(2026, 4, 1)}).value(0).value(0).toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from SDOBEM where DATASDO>=:D"), {M(2026, 4, 1)}).value(0).value(0).toInt(), 0);
    EXPECT_EQ(Saldos(2).size(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from RegMov where Tipo='Exclusão do cálculo do ativo'")).value(0).value(0).toInt(), 1);

    // calculated again, the month writes the asset off again from its balance of March
    ASSERT_TRUE(Calcular(QDate(2026, 4, 1))->MesFechado());
    EXPECT_EQ(Lancamentos(1).size(), 3);
}

// A month is calculated only once it has ended; the mark moves only from where the run read it.
TEST_F(CalculoDoAtivo, MesNaoTerminadoEMarcaDeOutraEstacao)
{
    BemComSaldo(1, 12000, 0, 12);
    EXPECT_THROW(Calcular(QDate(2026, 3, 1), false, QDate(2026, 3, 31)), EErro);
    EXPECT_THROW(Calcular(QDate(2026, 6, 1), false, QDate(2026, 6, 15)), EErro);
    EXPECT_EQ(Lancamentos(1).size(), 0);

    assets::TCalculoDoAtivo c(ModuloDados->Empresa, ModuloDados->Geral, QDate(2026, 6, 15), QStringLiteral("teste"));
    // another desk closes March meanwhile
    struct Outra : assets::TProgressoDoCalculo {
        void BemFeito() override
        {
            Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D"), {M(2026, 3, 31)});
        }
    } outra;
    c.Progresso = &outra;
    EXPECT_THROW(c.Executar(QDate(2026, 3, 1), false), EErro);
    EXPECT_EQ(DataSaldo(), QDate(2026, 3, 31));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from RegMov where Tipo='Cálculo do ativo'")).value(0).value(0).toInt(), 0);
}

// Several months in turn, each asset only in the months of its life; a missing index is an
// error of the asset and month that keeps the mark.
TEST_F(CalculoDoAtivo, VariosMesesEIndiceAusente)
{
    BemComSaldo(1, 1200, 0, 10);
    Executar(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, TAXADEP, SITBEM) values (2, 'Novo', :D, 2400, 10, "
                            "'A')"),
             {M(2026, 4, 3)});
    const auto c = Calcular(QDate(2026, 5, 1));
    EXPECT_TRUE(c->Erros().empty());
    EXPECT_EQ(c->BensAtualizados(), 2);
    EXPECT_EQ(Lancamentos(1).size(), 3);
    EXPECT_EQ(Lancamentos(2), QStringList{QStringLiteral("0 1 20.000000/0.000000/0.000000 31/05")});

    Executar(QStringLiteral("delete from LCBA5 where A05_DATMOE>=:D"), {M(2026, 7, 1)}, &ModuloDados->Geral);
    const auto junho = Calcular(QDate(2026, 6, 1), false, QDate(2026, 7, 2));
    ASSERT_EQ(junho->Erros().size(), 2u);
    EXPECT_EQ(junho->Erros().front().Mensagem, QStringLiteral("Valor da moeda IGP não encontrado para o mês julho de 2026"));
    EXPECT_EQ(junho->Erros().front().Mes, QDate(2026, 6, 30));
    EXPECT_EQ(DataSaldo(), QDate(2026, 5, 31));
}

} // namespace

namespace {

// The place, cost centre and rate of an asset at a date: the newest row of its validity table
// not after it, else the asset's own columns.
TEST_F(CalculoDoAtivo, LocalECentroDeCustoNaData)
{
    Executar(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, LOCAL, CONTACC) values (3, 'Galpão', 'L01', 'CC1')"));
    Executar(QStringLiteral("insert into BensContacc (NUMBEM, Data, Contacc, Local) values (3, :D, 'CC2', 'L02')"), {M(2026, 3, 1)});
    Executar(QStringLiteral("insert into BensContacc (NUMBEM, Data, Contacc, Local) values (3, :D, 'CC3', 'L03')"), {M(2026, 5, 1)});
    const struct {
        QVariant data;
        const char *local, *centro;
    } casos[] = {{M(2026, 2, 28), "L01", "CC1"}, {M(2026, 3, 1), "L02", "CC2"}, {M(2026, 4, 30), "L02", "CC2"}, {M(2026, 6, 1), "L03", "CC3"}};
    for (const auto &c : casos) {
        const auto l = Linhas(QStringLiteral("select dbo.ObterLocalBem(3, :D) as Local, dbo.ObterCentroDeCustoBem(3, :D) as Centro"), {c.data, c.data});
        EXPECT_EQ(l.value(0).value(0).toString(), QString::fromLatin1(c.local)) << c.data.toString().toStdString();
        EXPECT_EQ(l.value(0).value(1).toString(), QString::fromLatin1(c.centro)) << c.data.toString().toStdString();
    }
    EXPECT_TRUE(Linhas(QStringLiteral("select dbo.ObterLocalBem(99, getdate())")).value(0).value(0).isNull());
    // the rate likewise, from TXDEPBEM, else TAXADEP
    Executar(QStringLiteral("update BENS set TAXADEP=10 where NUMBEM=3"));
    Executar(QStringLiteral("insert into TXDEPBEM (NUMBEM, Data, Taxa) values (3, :D, 25)"), {M(2026, 4, 1)});
    const auto taxas = Linhas(QStringLiteral("select dbo.ObterTaxaBem(3, :A) as Antes, dbo.ObterTaxaBem(3, :B) as Depois"), {M(2026, 3, 31), M(2026, 4, 1)});
    EXPECT_DOUBLE_EQ(taxas.value(0).value(0).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(taxas.value(0).value(1).toDouble(), 25.0);
}

} // namespace
