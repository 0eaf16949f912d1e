/*
 * Collects the problems met while the tax file is built and passes each line on as it comes,
 * through one callback given at construction. The checks add a line only for a missing code and
 * first call for the heading of its kind, which a flag keeps from appearing twice. Headings and
 * problems go through the same method, which also counts them.
 */
#include "fiscal/ocorrencias/OcorrenciasDaEFD.h"

#include "Repositorio/forms/evolucao/EvolucaoComLista.h"

namespace fiscal {

namespace {
const QString kBrancos = QStringLiteral("   ");
const QString kSeparador = QString(125, u'=');
}

TOcorrenciasDaEFD::TOcorrenciasDaEFD(std::function<void(const QString &)> adicionar) : adicionar_(std::move(adicionar)) {}

// The window is captured by reference, so it must outlive this object.
TOcorrenciasDaEFD::TOcorrenciasDaEFD(TEvolucaoComLista &evolucao)
    : adicionar_([&evolucao](const QString &linha) { evolucao.AdicionarOcorrencia(linha); })
{
}

// Counts even when no callback was given, so HaOcorrencias still answers correctly. Heading lines
// count too.
void TOcorrenciasDaEFD::Adicionar(const QString &linha)
{
    ++linhas_;
    if (adicionar_)
        adicionar_(linha);
}

void TOcorrenciasDaEFD::ListarCabecalhoErrosCST()
{
    // The flag lasts as long as the object, so a new run needs a new object to get its headings
    // again.
    if (cst_)
        return;
    Adicionar(kBrancos);
    Adicionar(QStringLiteral("Erros de CST de PIS e COFINS:"));
    Adicionar(QStringLiteral("Para corrigir estes erros Preencha o CST do PIS e da COFINS para cada produto listado em Tabela / "
                             "Produto / Edição na guia PIS/COFINS."));
    Adicionar(QStringLiteral("Preencha também o CST do PIS para os produtos na edição de cada nota fiscal, no gride de produtos "
                             "no campo Dados Tributários."));
    Adicionar(kSeparador);
    cst_ = true;
}

void TOcorrenciasDaEFD::ListarCabecalhoErrosNCM()
{
    if (ncm_)
        return;
    Adicionar(kBrancos);
    Adicionar(QStringLiteral("Erros de NCM:"));
    Adicionar(QStringLiteral("Empresas Industriais são obrigadas a preencher o NCM."));
    Adicionar(QStringLiteral("Para corrigir estes erros Preencha o NCM para cada produto listado em Tabela / Produto / Edição na guia Tributos."));
    Adicionar(kSeparador);
    ncm_ = true;
}

void TOcorrenciasDaEFD::VerificarCSTPISCOFINS(const QString &cstPis, const QString &cstCofins, const QString &numref,
                                              const QString &numDoc)
{
    if (cstPis.trimmed().isEmpty()) {
        ListarCabecalhoErrosCST();
        Adicionar(QStringLiteral("CST do PIS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
    }
    if (cstCofins.trimmed().isEmpty()) {
        ListarCabecalhoErrosCST();
        Adicionar(QStringLiteral("CST da COFINS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
    }
}

void TOcorrenciasDaEFD::VerificarNCM(const QString &atividadeEFD, const QString &ncm, const QString &numref)
{
    // Activity " 0 " with a blank NCM is listed; activity "1", or an empty activity, is not,
    // whatever the NCM.
    if (atividadeEFD.trimmed() != u"0" || !ncm.trimmed().isEmpty())
        return;
    ListarCabecalhoErrosNCM();
    Adicionar(QStringLiteral("NCM do produto %1 não está preenchido.").arg(numref));
}

}
