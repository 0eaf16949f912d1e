/*
 * Holds one shared pair of print callbacks, built on first use with defaults that just report a
 * missing window, and lets a caller put those defaults back.
 */
#include "fleet/execucao/ImpressoesDaOS.h"

#include "mainwindow/servicos/ModoDoPedido.h"

static TImpressoesDaOS padrao()
{
    TImpressoesDaOS i;
    i.AbrirImpressaoOS = [](const QString &) { AvisarJanelaAusente(QString::fromUtf8("\"Ordem de serviço: Impressão\"")); };
    i.AbrirImpressaoOSCorretiva = [](const QString &) { AvisarJanelaAusente(QString::fromUtf8("\"Ordem de serviço corretiva: Impressão\"")); };
    return i;
}

TImpressoesDaOS &ImpressoesDaOS()
{
    static TImpressoesDaOS i = padrao();
    return i;
}

void RestaurarImpressoesDaOS() { ImpressoesDaOS() = padrao(); }
