// 500 typed tank-truck lines (100 equipment of 5 compartments) posted as 100 lubrication notes by
// the import, each typed into the hidden lubrication editor and saved there, beside the same notes,
// valued items and category lines written by plain statements in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/combustivel/DigitacaoComboio.h"
#include "fleet/combustivel/ImportacaoComboio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace {

// codes of this figure's own on the shared bench database
constexpr int kPrimeiroVeiculoDoComboio = 9301;
// Five products follow from here, 99301 to 99305, one for each compartment. Seeding and note lines
// both add an index from 0 to 4 to this base, so the two must keep the same range.
constexpr int kPrimeiroProdutoDoComboio = 99301;
const char *const kLocalDoComboio = "CB9";
const char *const kModeloDoComboio = "BCOMB";

// Seeds the place, model, products, compartments, entry prices and equipment that the three
// figures below share. Each insert is preceded by a delete of the same key, so rows left by an
// earlier process neither collide nor double. These rows stay in the database afterwards, since
// Limpar removes only the notes.
void PrepararComboio(db::Connection &c)
{
    // Lasts for the whole process, so the second and third figures skip the seeding. It becomes
    // true only after the commit, and an exception on the way leaves it false for the next caller
    // to try again.
    static bool feito = false;
    if (feito)
        return;
    db::TransactionGuard t(c);
    c.execute(QStringLiteral("delete from LOCAL where LOCAL = '%1'").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('%1', 'Comboio da bancada', '001')").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("delete from COMPARTMOD where Modelo = '%1'").arg(QLatin1String(kModeloDoComboio)));
    // For k = 2 this gives product 99303 named "Lubrificante 2" and compartment BC2, which is then
    // tied to the model BCOMB.
    for (int k = 0; k < 5; ++k) {
        const int produto = kPrimeiroProdutoDoComboio + k;
        c.execute(QStringLiteral("delete from REF where Numref = %1").arg(produto));
        c.execute(QStringLiteral("insert into REF (Numref, Ident) values (%1, 'Lubrificante %2')").arg(produto).arg(k));
        c.execute(QStringLiteral("delete from COMPARTSM where CODIGO = 'BC%1'").arg(k));
        c.execute(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO) values ('BC%1', 'Compartimento %1')").arg(k));
        c.execute(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('%1', 'BC%2')").arg(QLatin1String(kModeloDoComboio)).arg(k));
    }
    // the oils' last entry, which values the notes' items while the maintenance is integrated
    c.execute(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where LOCAL = '%1')").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("delete from DOCPAG where LOCAL = '%1'").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("insert into DOCPAG (TIPMOV, DATAEMI, LOCAL) values ('E', '2024-01-10', '%1')").arg(QLatin1String(kLocalDoComboio)));
    // The deletes above leave a single DOCPAG row for this place, so max(NUMINT) is the entry just
    // inserted. Values run from 10 for product 99301 to 14 for 99305, the same figures the two
    // hand-written ways put in their items as 10.0 + i % 5.
    for (int k = 0; k < 5; ++k)
        c.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), %1, 100, %2 from DOCPAG where LOCAL = '%3'")
                      .arg(kPrimeiroProdutoDoComboio + k)
                      .arg(10 + k)
                      .arg(QLatin1String(kLocalDoComboio)));
    // Vehicles 9301 to 9400 with prefixes BCB9301 to BCB9400. They cover 500 lines at five a
    // vehicle, as i / 5 reaches 99 at i = 499; a larger figure would need more of them here.
    for (int v = 0; v < 100; ++v) {
        const int veiculo = kPrimeiroVeiculoDoComboio + v;
        c.execute(QString::fromUtf8("delete from EQUIPSM where Veículo = %1").arg(veiculo));
        c.execute(QString::fromUtf8("delete from Veículo where Veículo = %1").arg(veiculo));
        // The number fills both places of %1 first, then the two strings fill %2 and %3 in one
        // call.
        c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local) values (%1, 'Máquina %1', 'H', '%2', '%3')")
                      .arg(veiculo)
                      .arg(QLatin1String(kModeloDoComboio), QLatin1String(kLocalDoComboio)));
        c.execute(QString::fromUtf8("insert into EQUIPSM (Veículo, PREFIXO) values (%1, 'BCB%1')").arg(veiculo));
    }
    t.commit();
    feito = true;
}

// Builds the typed lines in note order: five consecutive lines share vehicle, place, date and
// reading and differ in compartment and product. Line i = 7 is prefix BCB9302, reading 1001,
// compartment BC2, product 99303, quantity 2.5. MontarLinhas turns them into the text the import
// takes.
QStringList LinhasDoComboio(int linhas)
{
    QList<TLinhaDigitada> digitadas;
    for (int i = 0; i < linhas; ++i) {
        const int veiculo = kPrimeiroVeiculoDoComboio + i / 5;
        digitadas << TLinhaDigitada{QStringLiteral("BCB%1").arg(veiculo), QString::fromLatin1(kLocalDoComboio), QDate(2024, 5, 2),
                                    1000.0 + i / 5, QStringLiteral("BC%1").arg(i % 5), kPrimeiroProdutoDoComboio + i % 5, 2.5,
                                    QStringLiteral("R")};
    }
    return MontarLinhas(digitadas);
}

// Removes every note of the place CB9, whichever of the three ways wrote it. Category lines and
// items are found through DOCREC, so the headers must be deleted last or their children could no
// longer be reached.
void Limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from DOCRECEV where NUMDOC in (select NUMINT from DOCREC where LOCAL = '%1')").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("delete from DOCRECIT where NUMINT in (select NUMINT from DOCREC where LOCAL = '%1')").arg(QLatin1String(kLocalDoComboio)));
    c.execute(QStringLiteral("delete from DOCREC where LOCAL = '%1'").arg(QLatin1String(kLocalDoComboio)));
}

void pelaImportacao(benchmark::State &estado)
{
    // Declared before ModuloDados is used and kept until the function ends, because c refers to a
    // connection inside that module.
    bench_documento::TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    PrepararComboio(c);
    const QStringList linhas = LinhasDoComboio(TamanhoDaBancada(500, 10));
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar(c);
        // The import takes lines out of the list it is given, so each pass starts from a new copy
        // and linhas stays whole.
        QStringList lista = linhas;
        estado.ResumeTiming();
        const TResultadoDaImportacao r = ImportarAbastecimentoComboio(c, lista, QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
        // An empty list is the sign of success. Lines still in it were not imported, and the
        // reason is put together from the phase reached and the note errors that begin with "***
        // ".
        if (!lista.isEmpty()) {
            QString motivo = r.Fase;
            for (const TLinhaDaImportacao &n : r.Notas)
                if (n.Erro.startsWith(QStringLiteral("*** ")))
                    motivo += QStringLiteral(": ") + n.Erro;
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            // The cleanup after the loop still runs.
            estado.SkipWithError(motivo.left(300).toStdString().c_str());
            break;
        }
    }
    Limpar(c);
}

// The floor: the same notes, items and values as the import, without editor or rules. Headers go
// through a data set because their identity is needed; items and category lines are parameterized
// inserts.
void pelasInstrucoes(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    PrepararComboio(c);
    const int quantas = TamanhoDaBancada(500, 10);
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar(c);
        estado.ResumeTiming();
        // Opened and committed inside the timed part, so the cost of the commit counts.
        db::TransactionGuard t(c);
        db::Dataset nota;
        nota.setConnection(&c);
        nota.setSql(QStringLiteral("select * from DOCREC where NUMINT = -1"));
        nota.open();
        db::Dataset item;
        item.setConnection(&c);
        // Only note, product and value change from item to item; quantity, compartment and mode
        // are fixed in the text.
        item.setSql(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPARTIMENTO, ModoDeLubrificação, BEM) "
                                      "values (:N, :P, 2.5, :V, 1, 'R', null)"));
        // the note's one category line, as the editor's classification leaves it
        db::Dataset categoria;
        categoria.setConnection(&c);
        categoria.setSql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:N, null, :V)"));
        QVariant numint;
        double total = 0;
        for (int i = 0; i < quantas; ++i) {
            // Every fifth line starts a note. The previous one gets its category line first, while
            // numint and total still belong to it; at i = 0 numint is null and nothing is written.
            if (i % 5 == 0) {
                if (!numint.isNull()) {
                    categoria.paramByName(QStringLiteral("N")).setValue(numint);
                    categoria.paramByName(QStringLiteral("V")).setValue(total);
                    categoria.execSQL();
                }
                total = 0;
                nota.append();
                nota.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Lubrificação interna"));
                nota.fieldByName(QStringLiteral("LOCAL")).setValue(QString::fromLatin1(kLocalDoComboio));
                nota.fieldByName(QString::fromUtf8("Veículo")).setValue(kPrimeiroVeiculoDoComboio + i / 5);
                nota.fieldByName(QString::fromUtf8("Odômetro")).setValue(1000.0 + i / 5);
                nota.post();
                // Read right after the post, since the items and the category line below carry
                // this number.
                numint = nota.lastIdentity();
            }
            item.paramByName(QStringLiteral("N")).setValue(numint);
            item.paramByName(QStringLiteral("P")).setValue(kPrimeiroProdutoDoComboio + i % 5);
            item.paramByName(QStringLiteral("V")).setValue(10.0 + i % 5);
            item.execSQL();
            // Quantity times value: the five items of a full note add up to 2.5 * (10 + 11 + 12 +
            // 13 + 14) = 150.
            total += 2.5 * (10 + i % 5);
        }
        // No later line closes the last note, so its category line is written here. With 500 lines
        // the loop writes 99 of them and this is the hundredth.
        if (!numint.isNull()) {
            categoria.paramByName(QStringLiteral("N")).setValue(numint);
            categoria.paramByName(QStringLiteral("V")).setValue(total);
            categoria.execSQL();
        }
        t.commit();
    }
    Limpar(c);
}


// The probe of what the kind-46 editor cannot save a note with less: per note a new row of the
// note's statement with the fields the import types (date, place, equipment, reading), posted
// with its identity read back, each item a new row of the items' statement with its product,
// compartment, asset, mode, quantity and value, posted, and the note's category line posted, all
// through data sets and with no rule, in one transaction. Beside the same floor.
void sondaSemEditor(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    PrepararComboio(c);
    const int quantas = TamanhoDaBancada(500, 10);
    const QDateTime data(QDate(2024, 5, 2), QTime(0, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar(c);
        estado.ResumeTiming();
        db::TransactionGuard t(c);
        // The three sets stay open for the whole pass and serve as targets for append; their
        // parameters are given no value here.
        db::Dataset nota(QStringLiteral("DOCREC"));
        nota.setConnection(&c);
        nota.setLockType(db::LockType::Optimistic);
        nota.setSql(QStringLiteral("select * from DOCREC where NUMINT = :CHAVE"));
        nota.open();
        db::Dataset item(QStringLiteral("DOCRECIT"));
        item.setConnection(&c);
        item.setLockType(db::LockType::Optimistic);
        item.setSql(QStringLiteral("select * from DOCRECIT where NUMINT = :NUMINT"));
        item.open();
        db::Dataset categoria(QStringLiteral("DOCRECEV"));
        categoria.setConnection(&c);
        categoria.setLockType(db::LockType::Optimistic);
        categoria.setSql(QStringLiteral("select * from DOCRECEV where NUMDOC = :NUMDOC"));
        categoria.open();
        QVariant numint;
        double total = 0;
        // Captures by reference, so each call sees the current note's number and total. The null
        // test covers the first call, made before any note exists.
        const auto fecharNota = [&] {
            if (numint.isNull())
                return;
            categoria.append();
            categoria.fieldByName(QStringLiteral("NUMDOC")).setValue(numint);
            categoria.fieldByName(QStringLiteral("VALOR")).setValue(total);
            categoria.post();
        };
        for (int i = 0; i < quantas; ++i) {
            if (i % 5 == 0) {
                // Must come before total is cleared and numint replaced, or the category line
                // would carry the wrong sum or note.
                fecharNota();
                total = 0;
                nota.append();
                nota.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Lubrificação interna"));
                nota.fieldByName(QStringLiteral("DATAEMI")).setValue(data);
                nota.fieldByName(QStringLiteral("LOCAL")).setValue(QString::fromLatin1(kLocalDoComboio));
                nota.fieldByName(QString::fromUtf8("Veículo")).setValue(kPrimeiroVeiculoDoComboio + i / 5);
                nota.fieldByName(QString::fromUtf8("Odômetro")).setValue(1000.0 + i / 5);
                nota.post();
                numint = nota.lastIdentity();
            }
            item.append();
            item.fieldByName(QStringLiteral("NUMINT")).setValue(numint);
            item.fieldByName(QStringLiteral("NUMREF")).setValue(kPrimeiroProdutoDoComboio + i % 5);
            item.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(1);
            // An empty QVariant writes null, as the floor's insert does for this column.
            item.fieldByName(QStringLiteral("BEM")).setValue(QVariant());
            item.fieldByName(QString::fromUtf8("ModoDeLubrificação")).setValue(QStringLiteral("R"));
            item.fieldByName(QStringLiteral("QTDE")).setValue(2.5);
            item.fieldByName(QStringLiteral("VALOR")).setValue(10.0 + i % 5);
            item.post();
            total += 2.5 * (10 + i % 5);
        }
        // Closes the last note, which the loop leaves open, and has to precede the commit to be
        // part of the transaction.
        fecharNota();
        t.commit();
    }
    Limpar(c);
}

}

// The probe is registered under the same name as the measured pair, so a rename has to change both
// lines.
void RegistrarBenchmarksDaImportacaoDoComboio()
{
    RegistrarComPiso("Frota/ImportacaoDeQuinhentasLinhasDoComboio", pelaImportacao, pelasInstrucoes);
    RegistrarSondaDoPiso("Frota/ImportacaoDeQuinhentasLinhasDoComboio", sondaSemEditor);
}
