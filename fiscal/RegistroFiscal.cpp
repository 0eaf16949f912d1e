#include "fiscal/RegistroFiscal.h"

#include "fiscal/livros/ApuracaoDoICMS.h"
#include "fiscal/livros/RegistroDeEntradas.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarFiscal()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("fiscal"));
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imnRegistroDeEntrada, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeEntradas(p.Solicitante()); }},
                            {itm::imnRegistroDeApuracaoDoICMS, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeApuracaoDoICMS(p.Solicitante()); }},
                            {itm::ResumodaApurao1, [](const TPedidoDoMenu &p) { fiscal::AbrirResumoDeApuracaoDoICMS(p.Solicitante()); }}});
}
