/*
 * Holds the two maker functions through which windows obtain their customisation engine and the
 * automatic editing screen, without depending on the code that implements them.
 */
#include "Repositorio/core/Customizacao.h"

#include "Repositorio/core/Excecoes.h"

#include <utility>

namespace {
TCriadorDeCustomizacao &criadorDeCustomizacao()
{
    // A local static is built on first use, so a maker can be registered even during static
    // initialisation.
    static TCriadorDeCustomizacao f;
    return f;
}
TCriadorDeAutoEdicao &criadorDeAutoEdicao()
{
    static TCriadorDeAutoEdicao f;
    return f;
}
}

TCustomizacao *CriarCustomizacao(QObject *dono)
{
    return criadorDeCustomizacao() ? criadorDeCustomizacao()(dono) : nullptr;
}

TCustomizacao *ObterCustomizacao(QObject *dono)
{
    if (!dono)
        return nullptr;
    if (auto *c = qobject_cast<TCustomizacao *>(dono))
        return c;
    // The search stops at direct children, so the engine of a nested window is not taken for this
    // one's.
    return dono->findChild<TCustomizacao *>(QString(), Qt::FindDirectChildrenOnly);
}

TCriadorDeCustomizacao DefinirCriadorDeCustomizacao(TCriadorDeCustomizacao criar)
{
    // Returns the previous maker, which lets the caller put it back.
    return std::exchange(criadorDeCustomizacao(), std::move(criar));
}

QWidget *CriarAutoEdicao(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                         const QString &nomeSolicitante)
{
    if (!criadorDeAutoEdicao())
        throw EErro(QStringLiteral("A janela 'AutoEdicao' ainda não está disponível"));
    return criadorDeAutoEdicao()(dono, idPrgAgr, parametros, quantidade, nomeSolicitante);
}

TCriadorDeAutoEdicao DefinirCriadorDeAutoEdicao(TCriadorDeAutoEdicao criar)
{
    return std::exchange(criadorDeAutoEdicao(), std::move(criar));
}
