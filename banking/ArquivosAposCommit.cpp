/*
 * Writes bank files under temporary names while a database transaction is open and renames them
 * once it has committed. Reservar refuses a name in use, inserts a row in ArquivosAPublicar and
 * remembers the two paths, and Gravar also fills the temporary file. Publicar, which must follow
 * the commit, deletes the row and renames the file in one short transaction per file. Both it and
 * Descartar empty the in-memory list, so the destructor removes only what neither has handled.
 * PublicarArquivosPendentes works from the table alone, so it can finish files left by a run that
 * has ended.
 */
#include "banking/ArquivosAposCommit.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace {

QString Temporario(const QString &caminho, const QString &rotulo)
{
    // Eight hex digits, zero padded: 42 becomes "0000002a", so "/r/a.txt" with the label "x" gives
    // "/r/a.txt.x-0000002a.tmp". The path is made absolute because another process, with another
    // current folder, may read it back from the table.
    const QString run = QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return QFileInfo(caminho).absoluteFilePath() + u'.' + (rotulo.isEmpty() ? run : rotulo + u'-' + run) + QStringLiteral(".tmp");
}


}

std::function<void()> &AntesDePublicarOsArquivos()
{
    // Empty until someone assigns through the returned reference; the same object is returned on
    // each call.
    static std::function<void()> gancho;
    return gancho;
}

QString Quantidade(qsizetype n, const char *singular, const char *plural)
{
    // Only 1 takes the singular; 0 reads as plural, as in "0 títulos".
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? singular : plural));
}

TArquivosAposCommit::TArquivosAposCommit(db::Connection &conexao) : conexao_(conexao) {}

TArquivosAposCommit::~TArquivosAposCommit() { Descartar(); }

QString TArquivosAposCommit::Reservar(const QString &caminho, const QString &conteudo, const QString &rotulo)
{
    // A file of that name not yet taken by the bank holds other work: replacing it would lose it
    // (two accounts sharing one folder number their files apart).
    const bool dado = std::any_of(arquivos_.begin(), arquivos_.end(), [&](const TArquivo &a) { return a.Caminho == caminho; });
    // The list is searched as well as the disk because a name reserved earlier in this run has no
    // file under it until Publicar.
    if (QFile::exists(caminho) || dado)
        throw EErro(QString::fromUtf8("Arquivo '%1' já existe e não será substituído: outro arquivo com este nome ainda não foi recolhido").arg(caminho));
    const QString temporario = Temporario(caminho, rotulo);
    db::Params p;
    p.add(db::Param(QStringLiteral("A"))).setValue(QFileInfo(caminho).absoluteFilePath());
    p.add(db::Param(QStringLiteral("T"))).setValue(temporario);
    p.add(db::Param(QStringLiteral("C"))).setValue(conteudo);
    p.add(db::Param(QStringLiteral("G"))).setValue(QDateTime::currentDateTime());
    conexao_.execute(QStringLiteral("insert into ArquivosAPublicar (Arquivo, Temporario, Conteudo, Gerado) values (:A, :T, :C, :G)"), p);
    // Remembered only once the insert has succeeded. The insert belongs to the caller's
    // transaction, so a rollback takes the row away and Descartar has only the file to remove.
    arquivos_.push_back({caminho, temporario});
    return temporario;
}

void TArquivosAposCommit::Gravar(const QString &caminho, const QByteArray &bytes, const QString &conteudo)
{
    // Reserved before anything is written, so if the write fails the list already holds the path
    // and Descartar can remove what was left there.
    const QString temporario = Reservar(caminho, conteudo);
    os::AtomicFile f(temporario);
    // A short write counts as a failure: the number of bytes written must equal the size of the
    // whole content.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Erro ao gravar arquivo '%1': %2").arg(caminho, f.failure()));
}

QStringList TArquivosAposCommit::Publicar()
{
    // Calling an empty std::function would throw, hence the test.
    if (AntesDePublicarOsArquivos())
        AntesDePublicarOsArquivos()();
    QStringList publicados, falhas;
    for (const auto &[c, temporario] : arquivos_) {
        // The row is taken as a recovery takes it: a station that found it first (it looks for
        // files of runs ended after their commit) has published this file, or tells why not.
        bool publicado = false;
        // Each file has its own transaction and its own catch, so one failure neither undoes nor
        // stops the others.
        try {
            conexao_.beginTransaction();
            db::Params p;
            p.add(db::Param(QStringLiteral("T"))).setValue(temporario);
            const bool nosso = conexao_.execute(QStringLiteral("delete from ArquivosAPublicar where Temporario = :T"), p) == 1;
            // never over a file another station published under the name since it was checked
            if (nosso && !QFile::exists(c) && QFile::rename(temporario, c)) {
                // The rename comes before the commit. If the process ends between the two, the row
                // survives and the recovery finds the file already in place; in the opposite order
                // a file not yet renamed would have no row left.
                conexao_.commit();
                publicado = true;
            } else {
                conexao_.rollback();
                // The row was gone, the temporary file is gone and the final name exists: another
                // station finished this file, which counts as published.
                publicado = !nosso && !QFile::exists(temporario) && QFile::exists(c);
            }
        } catch (const std::exception &) {
            if (conexao_.inTransaction())
                conexao_.rollback();
            // The exception may have come from the commit, after the rename had worked, so the
            // disk decides. A row left this way is dropped by the recovery.
            publicado = !QFile::exists(temporario) && QFile::exists(c);
        }
        if (publicado)
            publicados << c;
        else
            falhas << QString::fromUtf8("Arquivo '%1' não pôde ser gravado; seu conteúdo está em '%2'").arg(c, temporario);
    }
    // Emptied before the throw below; otherwise the destructor would delete the temporary files
    // that the error message points the operator to.
    arquivos_.clear();
    if (!falhas.isEmpty())
        throw EErro(falhas.join(u'\n'));
    return publicados;
}

void TArquivosAposCommit::Descartar()
{
    for (const auto &[c, temporario] : arquivos_)
        QFile::remove(temporario);
    arquivos_.clear();
}

QStringList PublicarArquivosPendentes(db::Connection &conexao)
{
    // Each row below opens its own transaction, so none may be open already.
    if (!conexao.isConnected() || conexao.inTransaction())
        return {};
    struct TPendente {
        qint64 Id;
        QString Arquivo, Temporario, Conteudo;
    };
    // The rows are copied and the dataset is destroyed before the first delete, so no cursor is
    // open on the table while it changes.
    std::vector<TPendente> pendentes;
    {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setSql(QStringLiteral("select Id, Arquivo, Temporario, Conteudo from ArquivosAPublicar order by Id"));
        d.open();
        for (; !d.eof(); d.next())
            pendentes.push_back({d.field(0).value().toLongLong(), d.field(1).asString(), d.field(2).asString(), d.field(3).asString()});
    }
    QStringList avisos;
    for (const TPendente &a : pendentes) {
        const QString de = a.Conteudo.trimmed().isEmpty() ? QString() : u' ' + a.Conteudo.trimmed();
        // Must come before the file checks: with the folder out of reach both files would seem
        // missing, and the last branch would drop the row of a file that still exists.
        if (!QFileInfo(a.Temporario).absoluteDir().exists()) {
            avisos << QString::fromUtf8("Arquivo '%1'%2, gerado e não publicado, não pôde ser publicado desta estação: a pasta '%3' não foi encontrada")
                          .arg(a.Arquivo, de, QFileInfo(a.Temporario).absolutePath());
            continue;
        }
        // The row is taken in a transaction of its own: of two stations finding it, one publishes.
        try {
            conexao.beginTransaction();
            db::Params p;
            p.add(db::Param(QStringLiteral("I"))).setValue(a.Id);
            if (conexao.execute(QStringLiteral("delete from ArquivosAPublicar where Id = :I"), p) != 1) {
                conexao.rollback();
                continue;
            }
            if (QFile::exists(a.Temporario)) {
                if (!QFile::exists(a.Arquivo) && QFile::rename(a.Temporario, a.Arquivo)) {
                    conexao.commit();
                    avisos << QString::fromUtf8("Arquivo '%1'%2, gerado e não publicado, foi publicado agora").arg(a.Arquivo, de);
                } else {
                    // The row comes back with the rollback, so a later call tries this file again.
                    conexao.rollback();
                    avisos << QString::fromUtf8("Arquivo '%1'%2 não foi publicado: já existe um arquivo com este nome; seu conteúdo está em '%3'")
                                  .arg(a.Arquivo, de, a.Temporario);
                }
            } else if (QFile::exists(a.Arquivo)) {
                // published by its own run, which ended before dropping the row
                conexao.commit();
            } else {
                // Nothing is left to publish, so the row goes and the operator is told just once.
                conexao.commit();
                avisos << QString::fromUtf8("Arquivo '%1'%2 foi gerado e não foi publicado: seu arquivo temporário '%3' não existe mais")
                              .arg(a.Arquivo, de, a.Temporario);
            }
        } catch (const std::exception &) {
            // another station holds the row: it publishes the file
            if (conexao.inTransaction())
                conexao.rollback();
        }
    }
    return avisos;
}
