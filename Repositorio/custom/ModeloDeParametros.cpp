/*
 * Builds the list of parameters that a kind of screen modification or routine takes.
 * MontarModeloDeParametros picks the kind by exact text and passes its lines, written as
 * "Name=default" with an optional comma text of values, to AcrescentarLinhaAoModelo, which splits
 * them. Names to omit are removed at the end, once the template is complete.
 * ObterNomeDaModificacao turns a routine's language, type and parameters into a kind the first
 * function knows. Nothing is kept between calls.
 */
#include "Repositorio/custom/ModeloDeParametros.h"

#include "Repositorio/core/Log.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"

#include <algorithm>

// Splits at the first "=", so a default may itself hold one: "NovoPainel=<Nome>" gives the name
// "NovoPainel" and the default "<Nome>". A line without "=" is a name with an empty default.
void AcrescentarLinhaAoModelo(TModeloDeParametros &modelo, const QString &linha, const QString &valores)
{
    const qsizetype igual = linha.indexOf(u'=');
    TLinhaDoModelo l;
    l.Nome = igual < 0 ? linha : linha.left(igual);
    l.Padrao = igual < 0 ? QString() : linha.mid(igual + 1);
    if (!valores.isEmpty())
        l.Valores = LerCommaText(valores);
    modelo.push_back(std::move(l));
}

namespace {

const QString NaoSim = QStringLiteral("Não,Sim");

// "," and the titles of the grid's data columns other than the edited field: no previous
// column first.
QString colunasAnteriores(const ui::DatasetGrid &grade, const QString &campoEditado)
{
    // For "Pedido.Data" the edited field is "Data". Without a dot the name stays empty, and the
    // edited column is then not left out.
    const qsizetype ponto = campoEditado.indexOf(u'.');
    const QString editado = ponto < 0 ? QString() : campoEditado.mid(ponto + 1);
    db::Dataset *dados = grade.dataSource() ? grade.dataSource()->dataset() : nullptr;
    QStringList titulos;
    for (const QString &entrada : grade.selected()) {
        QString campo, titulo, resto;
        int largura = 0;
        QChar somenteLeitura;
        DecomporCampoSelecionado(entrada, campo, largura, titulo, somenteLeitura, resto);
        // A column whose field is found must be a data field. One without a field, or a grid
        // without a dataset, is judged by its name alone.
        const db::Field *f = dados ? dados->findField(campo) : nullptr;
        const bool outro = campo.compare(editado, Qt::CaseInsensitive) != 0;
        if (f ? f->kind() == db::FieldKind::Data && outro : outro)
            titulos << titulo;
    }
    // The leading comma gives the empty first choice: the titles Nome and Valor make
    // ",Nome,Valor", and no titles at all leave the comma alone.
    return u',' + MontarCommaText(titulos);
}

}

TModeloDeParametros MontarModeloDeParametros(const QString &tipo, QWidget *controle, const QString &omitir,
                                             const QString &campoOuSubtipo)
{
    TModeloDeParametros m;
    // The literals are read as UTF-8 because they hold accented names such as "Botões".
    auto linha = [&m](const char *texto, const QString &valores = {}) {
        AcrescentarLinhaAoModelo(m, QString::fromUtf8(texto), valores);
    };
    const QString parametro = QStringLiteral("<Lista de Parâmetro>");
    if (tipo == u"Campo editado") {
        linha("Tabela=<ReadOnly>");
        linha("Campo=<ReadOnly>");
        linha("Titulo=");
        linha("SoExibir=", NaoSim);
        // Both tests must pass: the cast gives access to the columns, the class name limits the
        // lines to data grids. A null control fails the cast.
        if (auto *grade = qobject_cast<ui::DatasetGrid *>(controle); grade && ui::vclClassName(controle) == u"TwwDBGrid") {
            linha("ColunaAnterior=", colunasAnteriores(*grade, campoOuSubtipo));
            linha("Totalizar=", NaoSim);
        }
        linha("CheckBox=", NaoSim);
        linha("ValorParaCheckBoxMarcada=");
        linha("ValorParaCheckBoxDesmarcada=");
    } else if (tipo == u"Acrescentar painel") {
        linha("NovoPainel=<Nome>");
        // AcrescentarPainel compares these texts exactly, so a change here must be made there too.
        // Those with spaces are quoted to stay one value in the comma text.
        linha("Onde=", QStringLiteral("\"A esquerda\",\"A direita\",\"No alto\",Embaixo,\"Por cima\",\"Por baixo\""));
        linha("Legenda=");
        linha("Grid=", NaoSim);
        linha("Botões=<Lista de Botão>");
    } else if (tipo == u"Acrescentar guia") {
        linha("NovoPainel=<Nome>");
        linha("Titulo=");
        linha("Ordem=");
        linha("Legenda=");
    } else if (tipo == u"Embutir em painel com guias") {
        linha("NovoPainel=<Nome>");
        linha("Titulo=");
        linha("Legenda=");
    } else if (tipo == u"Edição") {
        linha("Nome=<Nome>");
        linha("Entidade=<Entidade>");
        linha("Modo de inicialização=", QStringLiteral("Plena,Rascunho,\"Incluir só 1-n\",\"Incluir só 1-1\""));
        linha("Parâmetros=<Lista de Parâmetro>");
    } else if (tipo == u"TEdicaoBase" || tipo == u"Relatório" || tipo == u"Tela") {
        linha("Nome=<Nome>");
        AcrescentarLinhaAoModelo(m, QStringLiteral("Parâmetros=") + parametro);
    } else if (tipo == u"Consulta" || tipo == u"Listagem") {
        linha("Nome=<Nome>");
        linha("Entidade=<Entidade>");
        AcrescentarLinhaAoModelo(m, QStringLiteral("Parâmetros=") + parametro);
    } else if (tipo == u"SQL") {
        linha("Nome=<Nome>");
        if (campoOuSubtipo.compare(QLatin1String("update"), Qt::CaseInsensitive) != 0)
            linha("Tipo=", QStringLiteral("Pré-analisar,Pós-analisar,Procedimento,Função,Vista,Apoio"));
    } else if (tipo == u"Pascal") {
        linha("Nome=<Nome>");
    } else if (tipo == u"Botão") {
        linha("Nome=<Nome>");
        linha("Legenda=");
        linha("Largura mínima=", NaoSim);
    } else if (tipo == u"Parâmetro") {
        linha("Nome=<Nome>");
        linha("Tipo=", QStringLiteral("Numérico,Caracter,Data"));
        linha("Valor=");
    }
    if (!omitir.isEmpty()) {
        const QStringList nomes = LerCommaText(omitir);
        // The comparison keeps case, and a name with spaces has to be quoted in `omitir` to be
        // read as one.
        m.erase(std::remove_if(m.begin(), m.end(), [&](const TLinhaDoModelo &l) { return nomes.contains(l.Nome); }),
                m.end());
    }
    return m;
}

QString ObterNomeDaModificacao(const QString &linguagem, const QString &tipo, const QString &parametros)
{
    if (linguagem == u"SQL" || linguagem == u"Pascal")
        return linguagem;
    if (linguagem != u"VCL")
        LevantarErro();
    // An "Edição" with neither parameter keeps its own kind, whose template also asks for the
    // entity and the initialisation mode; that of "TEdicaoBase" asks for the name and parameters.
    if (tipo == u"Edição"
        && (!ObterValorDeParametro(QStringLiteral("NomeTelaBase"), parametros).isEmpty()
            || ObterValorDeParametro(QStringLiteral("Classe"), parametros) == u"TEdicaoBase"))
        return QStringLiteral("TEdicaoBase");
    return tipo;
}
