#include "Caixas/CaixaInfo.h"

#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/Texto.h"
#include "platform/os/AtomicFile.h"

#include <QFile>

namespace caixas {

QString TextoDoCaixaInfo(const TAcessoDoCaixaRemoto &acesso)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Servidor=") + acesso.Servidor + crlf + QStringLiteral("Banco=") + acesso.Banco + crlf +
           QStringLiteral("Admin=") + acesso.Login + crlf + QStringLiteral("Senha=") + CifrarSegredo(acesso.Senha) + crlf;
}

QString CaminhoDoCaixaInfo(const QString &pasta)
{
    // A folder typed the Windows way ends in a backslash, or not: one path either way.
    QString p = pasta.trimmed();
    while (p.size() > 1 && (p.endsWith(u'\\') || p.endsWith(u'/')))
        p.chop(1);
    return p + QStringLiteral("/Caixa.info");
}

QString GerarArquivoConfiguracao(const QString &pasta, const TAcessoDoCaixaRemoto &acesso, bool loginAdministrador)
{
    if (loginAdministrador)
        throw EErro(QString::fromUtf8("O usuário do caixa remoto não pode ser administrador"));
    if (acesso.Login.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Informe o usuário do caixa remoto"));
    const QString caminho = CaminhoDoCaixaInfo(pasta);
    const QByteArray conteudo = TextoParaAnsi(CriptografarTexto(TextoDoCaixaInfo(acesso), true));
    // The replacement takes the mode of the file it replaces: that one is made owner-only first,
    // so the new content is never readable by others, not even for a moment.
    QFile atual(caminho);
    const bool novo = !atual.exists();
    if (novo && !atual.open(QIODevice::WriteOnly))
        throw EErro(QStringLiteral("Erro ao abrir arquivo '%1' para gravação").arg(caminho));
    atual.close();
    os::AtomicFile arquivo(caminho);
    QString erro;
    if (!atual.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !arquivo.open())
        erro = QStringLiteral("Erro ao abrir arquivo '%1' para gravação").arg(caminho);
    else if (arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        erro = QStringLiteral("Erro ao gravar informações no arquivo '%1'").arg(caminho);
    if (!erro.isEmpty()) {
        arquivo.discard();
        if (novo)
            QFile::remove(caminho);
        throw EErro(arquivo.failure().isEmpty() ? erro : erro + QStringLiteral(": ") + arquivo.failure());
    }
    return caminho;
}

}
