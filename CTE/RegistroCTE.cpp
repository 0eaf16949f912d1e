#include "CTE/RegistroCTE.h"

#include "CTE/balcao/MontarEnvioCTe.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarCTE()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("CTE"));
    RegistrarAcoesDoModulo(QStringLiteral("CTE"), {{itm::immMontarEnvioCte, [](const TPedidoDoMenu &p) { cte::AbrirMontarEnvioCTe(p.Solicitante()); }}});
}
