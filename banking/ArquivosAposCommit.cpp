#include "banking/ArquivosAposCommit.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/os/AtomicFile.h"

#include <QFile>
#include <algorithm>

namespace {
QString Temporario(const QString &caminho) { return caminho + QStringLiteral(".tmp"); }
}

TArquivosAposCommit::~TArquivosAposCommit() { Descartar(); }

void TArquivosAposCommit::Gravar(const QString &caminho, const QByteArray &bytes)
{
    // A file of that name not yet taken by the bank holds other payments: replacing it would
    // lose them (two accounts sharing one folder number their files apart).
    if (QFile::exists(caminho) || std::find(caminhos_.begin(), caminhos_.end(), caminho) != caminhos_.end())
        throw EErro(QString::fromUtf8("Arquivo '%1' já existe e não será substituído: outro arquivo com este nome ainda não foi recolhido").arg(caminho));
    os::AtomicFile f(Temporario(caminho));
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Erro ao gravar arquivo '%1': %2").arg(caminho, f.failure()));
    caminhos_.push_back(caminho);
}

QStringList TArquivosAposCommit::Publicar()
{
    QStringList publicados, falhas;
    for (const QString &c : caminhos_) {
        QFile::remove(c);
        if (QFile::rename(Temporario(c), c))
            publicados << c;
        else
            falhas << QString::fromUtf8("Arquivo '%1' não pôde ser gravado; seu conteúdo está em '%2'").arg(c, Temporario(c));
    }
    caminhos_.clear();
    if (!falhas.isEmpty())
        throw EErro(falhas.join(u'\n'));
    return publicados;
}

void TArquivosAposCommit::Descartar()
{
    for (const QString &c : caminhos_)
        QFile::remove(Temporario(c));
    caminhos_.clear();
}
