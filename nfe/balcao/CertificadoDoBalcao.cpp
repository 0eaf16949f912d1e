/*
 * Opens the branch's certificate with the password kept for that branch and words the outcome. A
 * blank path and an EErro on opening give the same failure line and no Titular, which is what
 * tells the caller to keep the edit unchanged.
 */
#include "nfe/balcao/CertificadoDoBalcao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "nfe/servico/CertificadoNFe.h"

namespace nfe {

EscolhaDoCertificado EscolherCertificadoDaFilial(db::Connection &empresa, const QString &filial, const QString &arquivo, const QString &digitado)
{
    const QString falha = QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais");
    if (arquivo.trimmed().isEmpty())
        return {falha, {}};
    try {
        const auto certificado =
            CertificadoDigital::DoArquivo(arquivo.trimmed(), LerSegredoDaFilial(empresa, filial.trimmed(), QStringLiteral("SenhaCertificado")));
        const QString titular = certificado->Titular();
        // Case and outer blanks are ignored, so a holder typed in small letters still counts as
        // found.
        if (!digitado.trimmed().isEmpty() && digitado.trimmed().compare(titular, Qt::CaseInsensitive) == 0)
            return {QString::fromUtf8(" O Certificado: ") + titular + QString::fromUtf8(" foi localizado no repósitorio de certificados! "), titular};
        return {QStringLiteral("Certificado selecionado: ") + titular, titular};
    } catch (const EErro &) {
        return {falha, {}};
    }
}

} // namespace nfe
