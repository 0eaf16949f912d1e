#include "Repositorio/reports/Impressao.h"

#include "Repositorio/core/Excecoes.h"

#ifdef TESSELA_MOTOR_IMPRESSAO
#include "platform/report/Error.h"
#include "platform/report/Printing.h"
#endif

QStringList ImpressorasDisponiveis()
{
#ifdef TESSELA_MOTOR_IMPRESSAO
    return report::printerNames();
#else
    return {};
#endif
}

bool ImprimirRelatorioPreparado([[maybe_unused]] const report::PreparedReport &relatorio,
                                [[maybe_unused]] const QString &impressora, [[maybe_unused]] bool comDialogo)
{
#ifdef TESSELA_MOTOR_IMPRESSAO
    report::PrintOptions opcoes;
    opcoes.printerName = impressora;
    opcoes.showDialog = comDialogo;
    try {
        return report::printReport(relatorio, opcoes);
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
#else
    throw EErro(QStringLiteral("Impressão de relatórios ainda não está disponível"));
#endif
}
