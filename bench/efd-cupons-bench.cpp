// The EFD ICMS/IPI file of a branch whose fiscal printers made 5,000 day reductions of 20
// coupons each in a month (profile A): the run's work tables, C400 to C490 and the rest of the
// file, written whole. The floor fills the same work tables and makes one joined read of the
// reductions with their coupons and items, writing each reduction's, coupon's and item's values
// as a line through the same SPED writer.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/Sped.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Everything of the figure is under its own branch, place, printers ("Y00" to "YC7") and product.
constexpr int kCuponsPorReducao = 20;
// Together with the number of reductions this sets how many days are used: 5,000 / 200 is 25.
// Above 6,200 reductions the day would pass 31 and leave the month.
constexpr int kImpressoras = 200;

// Shared by the preparation and by both checks, which multiply it by `kCuponsPorReducao` to know
// the items expected.
int Reducoes()
{
    return TamanhoDaBancada(5000, 20);
}

// Makes the printers, then the reductions, their partial totals, the coupons and the items, in
// that order, because the totals and the items are selected from rows written just before them.
// Nothing is written when the counts already match.
void PrepararReducoes(int reducoes)
{
    db::Connection c(QStringLiteral("bench_efd_cupons"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        db::Dataset q;
        q.setConnection(&c);
        // made again when anything of it is missing, whatever the figures before it left
        q.setSql(QStringLiteral("select (select count(*) from Registro60M where Filial = 'BE2'), "
                                "(select count(*) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT where d.FILIAL = 'BE2'), "
                                "(select count(*) from REF where NUMREF = 990201), (select count(*) from FILIAL where FILIAL = 'BE2')"));
        q.open();
        // At full size this wants 5,000 reductions, 100,000 items, the product and the branch.
        // Items are counted through their coupons, so missing coupons show here as missing items.
        if (q.field(0).asInteger() == reducoes && q.field(1).asLargeInt() == qint64(reducoes) * kCuponsPorReducao && q.field(2).asInteger() == 1
            && q.field(3).asInteger() == 1)
            return;
    }
    // The items are found through DOCREC's branch and so must go before the coupons.
    c.executeNative(QStringLiteral("delete from DOCRECIT where NUMINT in (select NUMINT from DOCREC where FILIAL = 'BE2')"));
    c.executeNative(QStringLiteral("delete from DOCREC where FILIAL = 'BE2'"));
    c.executeNative(QStringLiteral("delete from Registro60A where Filial = 'BE2'"));
    c.executeNative(QStringLiteral("delete from Registro60M where Filial = 'BE2'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BE2'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BE2'"));
    c.executeNative(QString::fromUtf8("delete from \"ApuraçãoICMSEFD\" where Filial = 'BE2'"));
    c.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ESTADO, PerfilEFD, AtividadeEFD) "
                                   "values ('BE2', 'Filial dos cupons do EFD', '000404', '404', 'MG', 'A', '1')"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BE2', 'Local dos cupons do EFD', 'BE2')"));
    // the SQL's own formats hold "%": the statements are put together, never through arg()
    const auto N = [](qint64 n) { return QString::number(n); };
    // The parenthesis is left open for the caller to add the number and close it. With i = 0 the
    // code is 'Y00' and with 199 it is 'YC7'. Reductions and coupons build their CODDOC from this
    // same text, which is what lets the floor join them.
    const QString impressora = QStringLiteral("'Y' || printf('%02X', ");
    // Counts from 0 to 199, one row per printer. The series is 'BE' and 18 digits, 20 characters
    // in all, and the cash number has three digits. Printers left by an earlier preparation are
    // kept, as they are not deleted above.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ") + N(kImpressoras - 1)
                    + QString::fromUtf8(") insert or ignore into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, ECF_Modelo, \"ECF_Série\", ECF_Caixa) select ")
                    + impressora + QStringLiteral("i), 'ECF da bancada', '2D', 'ECF-IF', 'BE' || printf('%018d', i), printf('%03d', i) from n"));
    c.executeNative(QStringLiteral("insert or ignore into REF (Numref, Ident, Unidade, CodICMS, Origem) values (990201, 'Produto dos cupons do EFD', 'UN', '00', '0')"));
    c.executeNative(QString::fromUtf8("insert into \"ApuraçãoICMSEFD\" (\"NumApuração\", Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                      "values (990302, 'BE2', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 0)"));
    // reduction r is printer r % 200 on day 1 + r / 200; its coupons are 20 in a row
    const auto dia = [&](const QString &r) { return QStringLiteral("'2026-03-' || substr('0' || (1 + ") + r + QStringLiteral(" / ") + N(kImpressoras)
                                                  + QStringLiteral("), -2) || ' 00:00:00'"); };
    // Reduction 4,999 goes to printer 199 ('YC7') on day 1 + 4999 / 200 = 25, with coupons 99,981
    // to 100,000. The day's sale of 200 is 20 coupons of 10. The 20 and the 200 are written out in
    // this text, so a change to `kCuponsPorReducao` or to the coupon's value must be made here as
    // well.
    c.executeNative(QStringLiteral("with recursive n(r) as (select 0 union all select r + 1 from n where r < ") + N(reducoes - 1)
                    + QString::fromUtf8(") insert into Registro60M (\"Emissão\", Filial, Coddoc, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, "
                                        "VendaBruta, TotalizadorGeral) select ")
                    + dia(QStringLiteral("r")) + QStringLiteral(", 'BE2', ") + impressora + QStringLiteral("r % ") + N(kImpressoras)
                    + QStringLiteral("), r * 20 + 1, r * 20 + 20, r + 1, 1, 200, 1000 + r * 200 from n"));
    // One partial total per reduction, holding its whole sale. It is read back from Registro60M,
    // so it has to come after the insert above.
    c.executeNative(QString::fromUtf8("insert into Registro60A (\"Emissão\", Filial, Coddoc, Ordem, \"SituaçãoAlíquota\", TotalizadorParcial) "
                                      "select \"Emissão\", Filial, Coddoc, 1, '1800', VendaBruta from Registro60M where Filial = 'BE2'"));
    db::Dataset q;
    q.setConnection(&c);
    // The coupons are numbered after the highest NUMINT in DOCREC, whatever its branch, with 0 for
    // an empty table.
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCREC"));
    q.open();
    const qint64 documento = q.field(0).asLargeInt();
    // Integer division takes a coupon to its reduction: i from 0 to 19 gives 0, and 20 gives 1.
    const QString reducao = QStringLiteral("(i / ") + N(kCuponsPorReducao) + QStringLiteral(")");
    // Coupon i = 4005 belongs to reduction 200, so its printer is 200 % 200 = 0 ('Y00') and its
    // day 1 + 200 / 200 = 2. Its number, 4006, lies between that reduction's counters, 4001 and
    // 4020. Printer and day come from the same expressions as in Registro60M; if the two differed,
    // the floor's join would lose the coupon.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ") + N(qint64(reducoes) * kCuponsPorReducao - 1)
                    + QStringLiteral(") insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                                     "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) select ")
                    + N(documento) + QStringLiteral(" + i + 1, 'Venda', 'S', 'BE2', 'BE2', ") + dia(reducao) + QStringLiteral(", ") + dia(reducao)
                    + QStringLiteral(", 10, 10, 'P', ") + impressora + reducao + QStringLiteral(" % ") + N(kImpressoras)
                    + QStringLiteral("), i + 1, '', '5102', 10, 18, 1.8 from n"));
    // Exactly one item per coupon, so the items expected are the reductions times 20.
    c.executeNative(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) "
                                   "select NUMINT, 990201, 2, 5, 0, 18, 5, 0.9, '5102', '00' from DOCREC where FILIAL = 'BE2'"));
}

// The whole of March 2026, which takes in the 25 days the reductions fall on and matches the
// period inserted in the preparation.
fiscal::efd::TOpcoesEFD Opcoes(const QString &arquivo)
{
    fiscal::efd::TOpcoesEFD o;
    o.Filial = QStringLiteral("BE2");
    o.DataIni = QDate(2026, 3, 1);
    o.DataFim = QDate(2026, 3, 31);
    o.Arquivo = arquivo;
    return o;
}

// Times the export alone with its check; the rows are prepared before the loop. The check reads
// the whole file back, so that reading is part of the time.
void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararReducoes(Reducoes());
    QTemporaryDir pasta;
    const fiscal::efd::TOpcoesEFD o = Opcoes(pasta.filePath(QStringLiteral("EFD.TXT")));
    for (auto _ : estado) {
        // The callback answers true whatever list it receives.
        const fiscal::efd::TResultadoEFD r = fiscal::efd::ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        QFile f(o.Arquivo);
        // A refused run or a file that does not open counts as -1, which the message then tells
        // apart from a file with no item, 0. The line break in the searched text counts only
        // records that start a line, not the same letters inside a field.
        const qsizetype itens = r.desfecho == fiscal::efd::TDesfechoEFD::Recusado || !f.open(QIODevice::ReadOnly) ? -1 : f.readAll().count("\n|C470|");
        // An exact count, 100,000 at full size: an item too many fails as well as one missing.
        if (itens != qsizetype(Reducoes()) * kCuponsPorReducao) {
            // the library keeps the text's address until the report
            static std::string mensagem;
            // The run's own message is put in last, so a "%" within it is not taken for one of the
            // place markers.
            mensagem = QStringLiteral("the file does not hold every coupon's item: %1 of %2 (%3)")
                           .arg(itens)
                           .arg(qsizetype(Reducoes()) * kCuponsPorReducao)
                           .arg(r.mensagem)
                           .toStdString();
            estado.SkipWithError(mensagem.c_str());
            // Stops at the first bad file, so the text reported is that file's.
            break;
        }
    }
}

// The floor: three nested levels written from one flat read, each level's line coming when its key
// changes.
void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararReducoes(Reducoes());
    const fiscal::efd::TOpcoesEFD o = Opcoes(QString());
    for (auto _ : estado) {
        fiscal::efd::TGeracaoEFD g(ModuloDados->Empresa, o);
        g.Preparar();
        fiscal::TEscritorSped w(fiscal::efd::BlocosDoArquivo(), fiscal::efd::RegistrosDo9900());
        // A printer has one reduction a day, so printer, day and branch give each coupon a single
        // reduction and no item comes twice. The order keeps the rows of a reduction, and within
        // it those of a coupon, together; the two comparisons below need that.
        auto d = g.Consulta(QString::fromUtf8(
            "select m.Coddoc, m.[Emissão], m.ContadorRO, m.ContadorRZ, m.ContadorFimDia, m.TotalizadorGeral, m.VendaBruta, d.NUMINT, d.NUMDOC, "
            "d.DATAEMI, d.VALORLCTO, e.NUMREF, e.QTDE, e.VALOR, e.CODICMS, e.CODFIS, e.ALIQICMS from Registro60M m "
            "inner join DOCREC d on d.CODDOC = m.Coddoc and d.DATAEMI = m.[Emissão] and d.FILIAL = m.Filial "
            "inner join DOCRECIT e on e.NUMINT = d.NUMINT where m.Filial = 'BE2' order by m.Coddoc, m.[Emissão], d.NUMINT, e.ID_ITEM"));
        int n = 0;
        // Empty at the start, and a printer's code never is, so the first row opens a reduction.
        QString reducao;
        qint64 cupom = -1;
        for (; !d->eof(); d->next(), ++n) {
            // Both parts are needed, as the same printer comes back on other days.
            const QString z = d->field(0).asString() + d->field(1).asString();
            QStringList campos;
            if (z != reducao) {
                reducao = z;
                // Columns 1 to 6 are the reduction's; the printer's code, column 0, serves only
                // the key.
                for (int k = 1; k < 7; ++k)
                    campos << fiscal::sped::Valor(d->field(k).value());
                w.Registro(QStringLiteral("C405"), campos);
                campos.clear();
            }
            // Tested apart from the reduction: a row that opens a reduction also opens a coupon
            // and writes three lines.
            if (d->field(7).asLargeInt() != cupom) {
                cupom = d->field(7).asLargeInt();
                campos << QStringLiteral("2D") << QStringLiteral("00");
                // Columns 8 to 10 are the coupon's number, day and value; column 7, its NUMINT, is
                // only compared.
                for (int k = 8; k < 11; ++k)
                    campos << fiscal::sped::Valor(d->field(k).value());
                // Empty fields, for which the select reads nothing.
                campos << QString() << QString() << QString() << QString();
                w.Registro(QStringLiteral("C460"), campos);
                campos.clear();
            }
            // From NUMREF on the columns are the item's, so new item columns belong at the end of
            // the select.
            for (int k = 11; k < d->fieldCount(); ++k)
                campos << fiscal::sped::Valor(d->field(k).value());
            campos << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
            w.Registro(QStringLiteral("C470"), campos);
        }
        w.Bloco9();
        benchmark::DoNotOptimize(w.Conteudo());
        // Done in each iteration, before the next one prepares its own work tables, and therefore
        // timed.
        g.ApagarTabelaDeTrabalho();
        if (n < Reducoes() * kCuponsPorReducao)
            estado.SkipWithError("the floor did not read every item");
    }
}

}

void RegistrarBenchmarksDosCuponsDoEFD()
{
    RegistrarComPiso("Fiscal/EFDDe5MilReducoes", gerar, ler);
}
