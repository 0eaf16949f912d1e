// The former system's quotation maps copied from its dBASE files: each map in its own
// transaction with its items found through the index by map, deleted records skipped, OEM
// accents, binary doubles and blank or invalid dates; a map number already there rolls that
// map back and stops; a cancellation rolls back the map under way; the folder is only read.
#include "CM/mapas/ImportacaoMapaCotacao.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ArquivoDbf.h"
#include "support/ModuloConectado.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

using teste::RegistroDbf;

// Writes a small pair of dBASE files to a temporary folder and records everything the import
// reports, so a test can compare the stored rows, the listed rows and the progress counts.
class ImportacaoMapaCotacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only product 10 exists, so a listed item can show its code and name, while the item with
        // product 0 has nothing to look up.
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G')"));
        origem = tmp.caminho(QStringLiteral("origem"));
        QDir().mkpath(origem);
        // The closing date comes before the opening date in each record, then place, note and
        // rate. A trailing true marks the record as deleted. Map 103 has a blank closing date and
        // an opening date with month 13.
        teste::GravarDbf(origem + QStringLiteral("/MAPCOT.DBF"), teste::CamposMapcot(),
                         {
                             {{101, QStringLiteral("20050320"), QStringLiteral("20050301"), QStringLiteral("001"),
                               QByteArray("Manuten\x87\xC6o", 10), 1.5}},
                             {{102, QStringLiteral("20050320"), QStringLiteral("20050301"), QStringLiteral("001"), QStringLiteral("apagado"), 0.0},
                              true},
                             {{103, QStringLiteral("        "), QStringLiteral("20051340"), QStringLiteral("002"), QString(), 0.0}},
                         });
        // The items are out of map order, with 103 first, so reading them in sequence beside the
        // maps would not match them. The literal "cabe\x87" "a" is split because 'a' is a
        // hexadecimal digit and would otherwise be taken into the escape.
        teste::GravarDbf(origem + QStringLiteral("/MAPCOTIT.DBF"), teste::CamposMapcotit(),
                         {
                             {{103, 10, QStringLiteral("sem data"), 4.0}},
                             {{101, 10, QByteArray("cabe\x87" "a", 6), 2.5}},
                             {{101, 10, QStringLiteral("apagado"), 9.0}, true},
                             {{101, 0, QString(), 0.0}},
                         });
    }

    // A missing row and a null column both come back as null, so the null checks below lean on the
    // row counts tested with them.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Digests the name and bytes of each file directly in the folder, sorted by name so that equal
    // folders give equal results. A changed, added or renamed file alters it.
    QByteArray resumoDaPasta() const
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QFileInfo &f : QDir(origem).entryInfoList(QDir::Files, QDir::Name)) {
            h.addData(f.fileName().toUtf8());
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly))
                h.addData(arquivo.readAll());
        }
        return h.result();
    }
    // Builds the callbacks in the order the import takes them: whether to cancel, the bar's
    // maximum and step, one advance, and a row for the list. They capture this, so they are valid
    // only while the fixture lives.
    cm::TAndamentoDaImportacao andamento()
    {
        // A negative limit never cancels. With a limit of 1 the answer turns true once two rows
        // are listed, since 2 > 1.
        return {[this] { return cancelarApos >= 0 && int(linhas.size()) > cancelarApos; },
                [this](int m, int p) {
                    maximo = m;
                    passo = p;
                },
                [this] { ++avancos; }, [this](const QStringList &l) { linhas.push_back(l); }};
    }

    QString origem;
    std::vector<QStringList> linhas;
    // Starts at -1 so that a test which does not set cancelarApos runs to the end.
    int maximo = 0, passo = 0, avancos = 0, cancelarApos = -1;
};

TEST_F(ImportacaoMapaCotacao, MapasEItensComoOSistemaAntigoGuardava)
{
    const QByteArray antes = resumoDaPasta();
    cm::ImportarMapasDeCotacao(ModuloDados->Empresa, origem, andamento());

    // Three map records and four item records, the deleted ones counted.
    EXPECT_EQ(maximo, 7);
    EXPECT_EQ(passo, 1) << "below 11 records the bar moves one by one";
    EXPECT_EQ(avancos, 7) << "the deleted records still move the bar";
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 2) << "the deleted map 102 is skipped";
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT where NUMMAP = 101")).toString(), QString::fromUtf8("Manutenção"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select TAXA from MAPCOT where NUMMAP = 101")).toDouble(), 1.5);
    EXPECT_EQ(valor(QStringLiteral("select DATFECMAP from MAPCOT where NUMMAP = 101")).toDate(), QDate(2005, 3, 20));
    EXPECT_TRUE(valor(QStringLiteral("select Tipo from MAPCOT where NUMMAP = 101")).isNull()) << "the map editors do not open it";
    EXPECT_TRUE(valor(QStringLiteral("select DATFECMAP from MAPCOT where NUMMAP = 103")).isNull()) << "a blank date";
    EXPECT_TRUE(valor(QStringLiteral("select DATINIMAP from MAPCOT where NUMMAP = 103")).isNull()) << "month 13 is no date";
    // The file holds 0.0 for this rate; zero is stored as null, as it is for the quantity of an
    // item.
    EXPECT_TRUE(valor(QStringLiteral("select TAXA from MAPCOT where NUMMAP = 103")).isNull());

    // Three item records name map 101 and one of them is deleted.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where NUMMAP = 101")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select COMPLEMENT from MapcotIt where NUMMAP = 101 and NUMREF = 10")).toString(), QString::fromUtf8("cabeça"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select QTDE from MapcotIt where NUMMAP = 101 and NUMREF = 10")).toDouble(), 2.5);
    EXPECT_TRUE(valor(QStringLiteral("select QTDE from MapcotIt where NUMMAP = 101 and NUMREF = 0")).isNull()) << "a zero quantity";
    // This item is the first record of its file, ahead of those of map 101, and still lands under
    // its own map.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where NUMMAP = 103")).toInt(), 1);

    // Two maps and their three items. The size must be right before the rows are indexed.
    ASSERT_EQ(linhas.size(), 5u);
    // Ten columns: an empty one, the map number, place, opening and closing dates, then five for
    // the item, blank on a map's row.
    EXPECT_EQ(linhas[0], (QStringList{QString(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01/03/2005"),
                                      QStringLiteral("20/03/2005"), QString(), QString(), QString(), QString(), QString()}));
    // An item's row repeats the map number but leaves place and dates blank. Code and name come
    // from REF, and 2.5 is shown with a decimal comma and four places.
    EXPECT_EQ(linhas[1], (QStringList{QString(), QStringLiteral("101"), QString(), QString(), QString(), QStringLiteral("10"),
                                      QStringLiteral("P10"), QStringLiteral("Parafuso"), QString::fromUtf8("cabeça"), QStringLiteral("2,5000")}));
    EXPECT_EQ(linhas[2].mid(5), (QStringList{QString(), QString(), QString(), QString(), QString()})) << "no product, no quantity";
    // The two date columns of map 103, one from the invalid date and one from the blank.
    EXPECT_EQ(linhas[3].mid(3, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(resumoDaPasta(), antes) << "nothing is written in the folder";
}

TEST_F(ImportacaoMapaCotacao, MapaJaExistenteDesfazEsseMapaEPara)
{
    // Map 101 comes first in the file and is complete before 103 meets this row. Place 009 differs
    // from the file's 002, so an overwrite would show.
    ModuloDados->Empresa.execute(QStringLiteral("insert into MAPCOT (NUMMAP, LOCAL) values (103, '009')"));
    EXPECT_ANY_THROW(cm::ImportarMapasDeCotacao(ModuloDados->Empresa, origem, andamento()));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where NUMMAP = 101")).toInt(), 2) << "map 101 was committed before";
    EXPECT_EQ(valor(QStringLiteral("select LOCAL from MAPCOT where NUMMAP = 103")).toString(), QStringLiteral("009"));
    // The item of 103 must not end up attached to the map that was already there.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where NUMMAP = 103")).toInt(), 0);
}

TEST_F(ImportacaoMapaCotacao, CancelarNoMeioDoMapaODesfaz)
{
    cancelarApos = 1;   // after the map's row and its first item
    // Returns normally: unlike a repeated number, a cancellation raises no exception.
    cm::ImportarMapasDeCotacao(ModuloDados->Empresa, origem, andamento());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt")).toInt(), 0);
    // The rows reached the list through the callback, which the rollback of the database does not
    // undo.
    EXPECT_EQ(linhas.size(), 2u) << "the list keeps the rows already shown";
}

TEST_F(ImportacaoMapaCotacao, ArquivoAusente)
{
    // MAPCOT.DBF stays in place, so the count at the end shows that no map is stored when only the
    // items file is absent.
    QFile::remove(origem + QStringLiteral("/MAPCOTIT.DBF"));
    try {
        cm::ImportarMapasDeCotacao(ModuloDados->Empresa, origem, andamento());
        // FAIL records the failure and returns, so the handler below deals only with what the
        // import throws.
        FAIL() << "a missing file";
    } catch (const std::exception &e) {
        EXPECT_EQ(MensagemDaExcecao(e), QString::fromUtf8("Erro ao abrir arquivo origem: ") + origem + QStringLiteral("/MAPCOTIT.DBF"));
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 0);
}

}
