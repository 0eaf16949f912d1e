#include "banking/ArquivosAposCommit.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

namespace {
QString Temporario(const QString &caminho)
{
    return caminho + QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}
}

TArquivosAposCommit::~TArquivosAposCommit() { Descartar(); }

void TArquivosAposCommit::Gravar(const QString &caminho, const QByteArray &bytes)
{
    // A file of that name not yet taken by the bank holds other payments: replacing it would
    // lose them (two accounts sharing one folder number their files apart).
    const bool dado = std::any_of(caminhos_.begin(), caminhos_.end(), [&](const auto &p) { return p.first == caminho; });
    if (QFile::exists(caminho) || dado)
        throw EErro(QString::fromUtf8("Arquivo '%1' já existe e não será substituído: outro arquivo com este nome ainda não foi recolhido").arg(caminho));
    const QString temporario = Temporario(caminho);
    os::AtomicFile f(temporario);
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Erro ao gravar arquivo '%1': %2").arg(caminho, f.failure()));
    caminhos_.emplace_back(caminho, temporario);
}

QStringList TArquivosAposCommit::Publicar()
{
    QStringList publicados, falhas;
    for (const auto &[c, temporario] : caminhos_) {
        // never over a file another station published under the name since it was checked
        if (!QFile::exists(c) && QFile::rename(temporario, c))
            publicados << c;
        else
            falhas << QString::fromUtf8("Arquivo '%1' não pôde ser gravado; seu conteúdo está em '%2'").arg(c, temporario);
    }
    caminhos_.clear();
    if (!falhas.isEmpty())
        throw EErro(falhas.join(u'\n'));
    return publicados;
}

void TArquivosAposCommit::Descartar()
{
    for (const auto &[c, temporario] : caminhos_)
        QFile::remove(temporario);
    caminhos_.clear();
}
