/*
 * Builds the query that lists accounting entries whose debits and credits differ, and connects the
 * accounting module to the shared menu and options window. The menu action asks
 * InstrucaoDosLancamentosIrregulares for the statement and hands its text and bound tolerance on
 * to the generic listing.
 */
#include "Cb/LancamentosIrregulares.h"
#include "Cb/Contabilizacao.h"

#include "Repositorio/core/Numeros.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"

TInstrucaoDoItem InstrucaoDosLancamentosIrregulares()
{
    // A row whose a02_d_c is anything but 'C', null included, counts as a debit in the columns and
    // in the having test alike. Debits of 100 and 60 against a credit of 150 leave 10.
    return {QStringLiteral("select * from( select Lançamento=a02_numlct,Débitos=sum(case when a02_d_c='C' then 0 else a02_valor end),"
                           "Créditos=sum(case when a02_d_c='C' then a02_valor else 0 end) from lcba2 group by a02_numlct having "
                           "abs(sum(case when a02_d_c='C' then -A02_Valor else A02_Valor end))>:ToleranciaValor) t"),
            {{QStringLiteral("ToleranciaValor"), ToleranciaValor}}};
}

void RegistrarContabilidade()
{
    // the options window's posting rules: a fixed account, never a mask or an expression
    DefinirEditorDeRegraDasOpcoes([](db::Field &campo, QWidget *dono) {
        return EditarRegraDeContabilizacao(campo, RegraDoHost("TOpcoesSF"), dono);
    });
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Cb"));
    RegistrarAcoesDoModulo(QStringLiteral("Cb"), {{itm::imConferencia, [] {
                                                        const TInstrucaoDoItem i = InstrucaoDosLancamentosIrregulares();
                                                        MostrarListaBase(QStringLiteral("Lançamentos contábeis irregulares: Listagem"),
                                                                         i.Sql, true, i.Parametros);
                                                    }}});
}
