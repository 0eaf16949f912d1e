#include "nfe/balcao/CertificadoDoBalcao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "nfe/servico/CertificadoNFe.h"

namespace nfe {

EscolhaDoCertificado EscolherCertificadoDaFilial(db::Connection &empresa, const QString &filial, const QString &arquivo)
{
    const QString falha = QString::fromUtf8("Ocorreu uma falha no acesso ao repositório de certificados digitais");
    if (arquivo.trimmed().isEmpty())
        return {falha, {}};
    try {
        const auto certificado =
            CertificadoDigital::DoArquivo(arquivo.trimmed(), LerSegredoDaFilial(empresa, filial.trimmed(), QStringLiteral("SenhaCertificado")));
        return {QStringLiteral("Certificado selecionado: ") + certificado->Titular(), certificado->Titular()};
    } catch (const EErro &) {
        return {falha, {}};
    }
}

} // namespace nfe
