#pragma once
// A real company the prints' tests fill by statements of both databases, a column of a print's
// dataset read back as text, and what a prepared print shows: its texts, its text export
// against the golden file, its PDF's text.
#include "nfe/xml/Decimal.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Export.h"
#include "platform/report/Prepared.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <initializer_list>

class EmpresaDasImpressoes : public ModuloConectado {
protected:
    static void Geral(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
    }
    static void Empresa(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // A parameter table of one row (PARFN, PEMPRESA) given its row where the new company has none.
    static void LinhaDosParametros(const QString &tabela)
    {
        db::Dataset d(QStringLiteral("parametros"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from ") + tabela);
        d.open();
        if (d.field(0).asInteger() == 0)
            ModuloDados->Empresa.execute(QStringLiteral("insert into ") + tabela + QStringLiteral(" default values"));
    }
    // Amounts without trailing zeros, dates as ISO, a column the dataset lacks as "<ausente>".
    static QString Texto(const db::Dataset &d, const char *campo)
    {
        const db::Field *f = d.findField(QString::fromUtf8(campo));
        if (!f)
            return QStringLiteral("<ausente>");
        if (f->isNull())
            return QString();
        if (f->dataType() == db::FieldType::Float)
            return nfe::Decimal::DeDouble(f->asFloat()).TextoNatural();
        if (f->dataType() == db::FieldType::DateTime)
            return f->asDateTime().toString(Qt::ISODate);
        return f->asString();
    }
    // The texts of the pages, one object a line.
    static QStringList TextosDasPaginas(const report::PreparedReport &r)
    {
        QStringList l;
        for (const report::PreparedPage &p : r.pages)
            for (const report::PreparedItem &i : p.items)
                if (i.kind == report::PreparedItem::Kind::Text)
                    l << i.lines.join(u' ');
        return l;
    }
    // The text export compared byte for byte with the golden file of tests/; its bytes.
    static QByteArray CompararExportacao(const report::PreparedReport &r, const QString &golden)
    {
        QTemporaryDir saida;
        const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("impressao.txt"));
        report::exportReport(r, report::ExportType::Text, arquivo);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
        const QByteArray texto = f.readAll();
        testsupport::CompararComOEsperado(texto, golden);
        return texto;
    }
    // A PDF's text as pdftotext reads it.
    static QString TextoDoPdf(const QString &pdf)
    {
        QProcess leitor;
        leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(leitor.waitForFinished());
        return QString::fromUtf8(leitor.readAllStandardOutput());
    }
    static QString TextoDoPdf(const report::PreparedReport &r)
    {
        QTemporaryDir saida;
        const QString pdf = QDir(saida.path()).filePath(QStringLiteral("impressao.pdf"));
        report::exportReport(r, report::ExportType::Pdf, pdf);
        return TextoDoPdf(pdf);
    }
};
