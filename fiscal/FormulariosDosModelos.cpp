/*
 * Publishes the generators' datasets to the reports of the forms that templates are designed over,
 * and registers the functions that create those forms by name. Each form owns its `Gerador` and
 * lends its datasets to `Relatorio` from constructor to destructor.
 */
#include "fiscal/FormulariosDosModelos.h"

#include "fiscal/bhiss/BHISSDigitalFormato.h"
#include "fiscal/dirf/DirfVisualizacao.h"
#include "fiscal/sintegra/ConsultasDoSintegra.h"

#include "Repositorio/forms/janela/CriarForm.h"

namespace fiscal {

TArquivoFiscalGerarFormulario::TArquivoFiscalGerarFormulario(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ArquivoFiscalGerar"));
    setWindowTitle(QStringLiteral("Arquivo fiscal"));
    // the record datasets read the generation's work table: published closed, by their names
    for (const TConsultaDoSintegra &c : ConsultasDoSintegra())
        if (db::Dataset *d = Gerador.Conjunto(QString::fromUtf8(c.Nome)))
            Relatorio.addDataset(d->name(), *d);
}

// The names are withdrawn here because `Gerador` is a member, destroyed right after this body;
// later the report would point at dead datasets.
TArquivoFiscalGerarFormulario::~TArquivoFiscalGerarFormulario()
{
    for (const TConsultaDoSintegra &c : ConsultasDoSintegra())
        Relatorio.removeDataset(QString::fromUtf8(c.Nome));
}

// Every name in `ConjuntosDoDPMP` must exist in `Gerador`, as the result is dereferenced.
TArquivoDPMPGerarFormulario::TArquivoDPMPGerarFormulario(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ArquivoDPMPGerar"));
    setWindowTitle(QStringLiteral("Modelo de arquivo DPMP"));
    for (const QString &nome : ConjuntosDoDPMP())
        Relatorio.addDataset(nome, *Gerador.Conjunto(nome));
}

TArquivoDPMPGerarFormulario::~TArquivoDPMPGerarFormulario()
{
    for (const QString &nome : ConjuntosDoDPMP())
        Relatorio.removeDataset(nome);
}

void RegistrarFormulariosDosModelos()
{
    // Adapts a function taking a parent widget to the creator's signature and ignores the other
    // arguments. An owner that is not a widget becomes null, giving a form without a parent.
    const auto criador = [](auto fazer) {
        return [fazer](QObject *dono, QStringList &, const QVariantList &, int) -> QWidget * { return fazer(qobject_cast<QWidget *>(dono)); };
    };
    RegistrarCriadorDeForm(QStringLiteral("ArquivoFiscalGerar"), criador([](QWidget *d) { return new TArquivoFiscalGerarFormulario(d); }));
    RegistrarCriadorDeForm(QStringLiteral("ArquivoDPMPGerar"), criador([](QWidget *d) { return new TArquivoDPMPGerarFormulario(d); }));
    RegistrarCriadorDeForm(QStringLiteral("BHISSDigitalFormato"), criador([](QWidget *d) { return new TBHISSDigitalFormato(d); }));
    dirf::RegistrarDirfVisualizacao();
}

}
