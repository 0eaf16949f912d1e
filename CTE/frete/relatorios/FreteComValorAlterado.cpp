/*
 * Prints, carrier by carrier, the document items with a calculated freight in a period, and offers
 * the options window that asks for that period. Both classes share one statement, Sql(): the
 * options window opens it with no rows to know its columns, and the view runs it in full for the
 * report. The options window creates the view in CriarTelaDeVisualizacao and fills its date
 * parameters in PassarParametros. Bands and memos are built in code and refer to the data through
 * the dataset name in kItensDoFrete.
 */
#include "CTE/frete/relatorios/FreteComValorAlterado.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include <tuple>

namespace {

// The dataset is registered in the report under this name and every expression is written with it,
// so the two cannot drift apart.
const char *const kItensDoFrete = "frpCampos";

// Gives the report's way of naming a column: "Peso" becomes [frpCampos."Peso"]. The name is read
// as UTF-8 because some columns have accents, such as MotivoAlteraçãoFrete.
QString CampoDoFrete(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kItensDoFrete), QString::fromUtf8(nome));
}

// Changes a copy of the font and sets it back, then returns the same memo so that the call can
// wrap addMemo.
report::Memo &Negrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

}

QString TFreteComValorAlteradoVisualizacao::Sql()
{
    return QString::fromUtf8(
        "select * from (select d.CODDOC, d.NUMDOC, d.TRANSPORTE as Transportadora, t.NOMECAD as [Nome da Transportora], c.NUMCAD, c.NOMECAD, "
        "i.NUMREF, r.IDENT, i.PesoBruto as Peso, i.FreteCalculado, i.FreteInformado, i.[MotivoAlteraçãoFrete] "
        "from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT left join CADASTRO c on c.NUMCAD = d.CLIENTE "
        "left join REF r on r.NUMREF = i.NUMREF left join CADASTRO t on t.NUMCAD = d.TRANSPORTE "
        "where d.DATAEMI >= :Inicio and d.DATAEMI < :Fim and i.FreteCalculado > 0) t\n/*WHERE*/\n"
        "order by Transportadora, NUMDOC");
}

TFreteComValorAlteradoVisualizacao::TFreteComValorAlteradoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("FreteComValorAlteradoVisualizacao"));
    if (ModuloDados)
        Itens.setConnection(&ModuloDados->Empresa);
    Itens.setLockType(db::LockType::ReadOnly);
    Itens.setSql(Sql());
    // Whatever was registered under this name gives way to Itens, so the expressions below read
    // this query.
    Relatorio.removeDataset(QLatin1String(kItensDoFrete));
    Relatorio.addDataset(QLatin1String(kItensDoFrete), Itens);
    Consultas << &Itens;

    // The columns are laid out by hand to fill this width: the last one starts at 704 and is 66
    // wide, which gives 770. Widening one means moving those to its right.
    const double largura = 770;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QString::fromUtf8("Frete com valor calculado alterado"), largura);
    const QString transportadora = CampoDoFrete("Transportadora") + QStringLiteral(" - ") + CampoDoFrete("Nome da Transportora");
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTransportadora"), QRectF(0, 70, largura, 30));
    // The group breaks on the carrier's number and not on its name, so two carriers with the same
    // name keep separate totals.
    grupo.setCondition(CampoDoFrete("Transportadora"));
    Negrito(grupo.addMemo(QStringLiteral("CabTransportadora"), QRectF(0, 0, largura, 12), transportadora));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 104, largura, 13));
    dados.setDataset(QLatin1String(kItensDoFrete));
    struct Coluna {
        const char *nome, *titulo;
        QString texto;
        double x, largura;
        bool numero;
    };
    // Each entry describes a title and its detail cell, with the left edge and width shared by
    // both; the last value marks the numeric columns.
    const Coluna colunas[] = {
        {"Cliente", "Cliente", CampoDoFrete("NUMCAD") + QStringLiteral(" - ") + CampoDoFrete("NOMECAD"), 0, 180, false},
        {"Peso", "Peso", CampoDoFrete("Peso"), 182, 60, true},
        {"Frete", "Frete", CampoDoFrete("FreteCalculado"), 244, 60, true},
        {"FreteInformado", "Frete Informado", CampoDoFrete("FreteInformado"), 306, 70, true},
        {"Motivo", "Motivo", CampoDoFrete("MotivoAlteraçãoFrete"), 380, 170, false},
        {"Produto", "Produto", CampoDoFrete("NUMREF") + QStringLiteral(" - ") + CampoDoFrete("IDENT"), 552, 150, false},
        {"Nota", "Nota", CampoDoFrete("CODDOC") + QStringLiteral(" ") + CampoDoFrete("NUMDOC"), 704, 66, false},
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    // The titles go into the group header, below the carrier's line, and so appear again for each
    // carrier; the details go into the data band at the same x.
    for (const Coluna &c : colunas) {
        report::Memo &t = Negrito(grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 16, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), c.texto);
        if (c.numero) {
            d.setDisplayFormat(numero);
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal"), QRectF(0, 122, largura, 16));
    Negrito(rodape.addMemo(QStringLiteral("TotTransportadora"), QRectF(0, 2, 180, 12), QStringLiteral("Total da transportadora: ") + transportadora));
    // Builds expressions such as [SUM([frpCampos."Peso"])], which cover one carrier because they
    // sit in the group's footer. The positions 182, 244 and 306 repeat those of Peso, Frete and
    // Frete Informado in colunas and must move with them.
    for (const auto &[nome, funcao, campo, x, w] :
         {std::tuple{"TotPeso", "SUM", "Peso", 182.0, 60.0}, std::tuple{"TotFrete", "SUM", "FreteCalculado", 244.0, 60.0},
          std::tuple{"MediaInformado", "AVG", "FreteInformado", 306.0, 70.0}}) {
        report::Memo &m = Negrito(rodape.addMemo(QString::fromLatin1(nome), QRectF(x, 2, w, 12),
                                                 QStringLiteral("[%1(%2)]").arg(QLatin1String(funcao), CampoDoFrete(campo))));
        m.setDisplayFormat(numero);
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TFreteComValorAlterado::TFreteComValorAlterado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("FreteComValorAlterado"));
    setWindowTitle(QString::fromUtf8("Frete com valor calculado alterado"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        // Runs the report's own statement with a condition that is never true, which yields the
        // columns and no rows. The mark must be spelled as in Sql(), since replace is
        // case-sensitive.
        QString sql = TFreteComValorAlteradoVisualizacao::Sql();
        sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
        Campos.setSql(sql);
        // The parameters still need values for the statement to run; the date itself does not
        // matter, as no row can pass.
        Campos.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    auto *caixa = new QGridLayout;
    caixa->addWidget(new QLabel(QString::fromUtf8("Periodo de emissão"), pgnOpcoes), 0, 0);
    // Today comes from the server when there is a data module, otherwise from this machine.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    int coluna = 1;
    // The tuples carry the addresses of the two members, so the loop itself fills edtDataInicial
    // and edtDataFinal.
    for (auto [campo, nome, rotulo] : {std::tuple{&edtDataInicial, "edtDataInicial", "De:"}, std::tuple{&edtDataFinal, "edtDataFinal", "Até:"}}) {
        *campo = new TCampoDeData(pgnOpcoes);
        (*campo)->setObjectName(QString::fromLatin1(nome));
        (*campo)->setDate(hoje);
        auto *l = new QLabel(QString::fromUtf8(rotulo), pgnOpcoes);
        l->setBuddy(*campo);
        caixa->addWidget(l, 0, coluna++);
        caixa->addWidget(*campo, 0, coluna++);
        TCampoDeData *d = *campo;
        // The date is remembered as ISO text, such as 2024-03-05. A text that does not parse
        // leaves today's date in place. The lambdas capture the control's pointer by value because
        // the loop variables are gone when they run.
        Memoria.addText(QString::fromLatin1(nome) + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
    }
    caixa->setColumnStretch(coluna, 1);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);
    // The memories are restored last, after both dates are registered, so that remembered values
    // replace today's date.
    Inicializar();
    // the report keeps its own order and layout
    clbCampos->hide();
    lblOrdem->hide();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TFreteComValorAlterado::CriarTelaDeVisualizacao()
{
    return new TFreteComValorAlteradoVisualizacao(ui::mainWindow());
}

void TFreteComValorAlterado::PassarParametros()
{
    // For a period from 1 to 31 March, Inicio becomes 1 March at 00:00 and Fim 1 April at 00:00;
    // the statement's "< :Fim" then takes all of the 31st and nothing of April. A dataset without
    // these parameters is passed over.
    TRelatorioFrp::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("Inicio")))
            p->setValue(edtDataInicial->date().startOfDay());
        // the last day whole
        if (db::Param *p = d->params().find(QStringLiteral("Fim")))
            p->setValue(edtDataFinal->date().addDays(1).startOfDay());
    }
}

QString TFreteComValorAlterado::DescricaoDasOpcoes()
{
    // The text shows the last day as picked, not the following day that goes to Fim.
    return TextoPeriodo(edtDataInicial->date(), edtDataFinal->date());
}

namespace frete {

void AbrirFreteComValorAlterado(std::unique_ptr<TSolicitante> solicitante)
{
    // An EAbort ends the opening without a message; its handler stands first so that the general
    // one does not show it.
    try {
        MostrarForm(new TFreteComValorAlterado(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}
