#include "masterdata/treinamento/RelatorioAluno.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "masterdata/Etiquetas_p.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace etiquetas;

namespace {

// Turns a schooling code of the table aliased Aluno into its text. Null and unlisted codes come
// out as 'Outros', since a simple case never matches null. The result keeps the column's own name:
// "Instrução Pai" ends in "as [Instrução Pai]", the name the sheet's memo asks for. One arg call
// fills both places.
QString instrucao(const QString &coluna)
{
    return QStringLiteral("case Aluno.[%1] when '1' then '1º grau' when '2' then '2º grau' when '3' then '3º grau' "
                          "when 'P' then 'Pos-Graduação' else 'Outros' end as [%1]")
        .arg(coluna);
}

// Works like instrucao, but the column has to come from a table aliased A in the surrounding
// query, and null or an unlisted code gives an empty text, so a stage without a result prints
// blank.
QString etapa(const QString &coluna)
{
    return QStringLiteral("case A.[%1] when 'A' then 'Aprovado' when 'R' then 'Reprovado' else '' end as [%1]").arg(coluna);
}

// A band of memos "Caption: [Dataset."Column"]", two a line.
void campos(report::Band &banda, const QString &dados, const QList<QPair<QString, QString>> &lista)
{
    const double altura = 13;
    for (int i = 0; i < lista.size(); ++i) {
        const auto &[legenda, coluna] = lista[i];
        const QString nome = QStringLiteral("mem%1%2").arg(dados).arg(i + 1);
        banda.addMemo(nome, QRectF((i % 2) * 340, (i / 2) * altura, 336, altura),
                      legenda + QStringLiteral(": [") + dados + QStringLiteral(".\"") + coluna + QStringLiteral("\"]"));
    }
    // Replaces the height the band was created with by the one the list needs; an odd last entry
    // gets a whole line. For 28 entries (28 + 1) / 2 = 14 lines, so 14 * 13 + 4 = 186. The caller
    // places the next block from these bounds, so it must read them after this call.
    banda.setBounds(QRectF(banda.bounds().left(), banda.bounds().top(), 684, ((lista.size() + 1) / 2) * altura + 4));
}

// A titled list of one detail: a header line, then one line of columns per row.
double detalhe(report::Page &pagina, double topo, const QString &titulo, const QString &dados, const QStringList &colunas)
{
    report::Band &cabecalho = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCab") + dados, QRectF(0, topo, 684, 16));
    cabecalho.addMemo(QStringLiteral("cab") + dados, QRectF(0, 2, 684, 13), titulo);
    report::Band &linha = pagina.addBand(report::BandType::DetailData, QStringLiteral("bnd") + dados, QRectF(0, topo + 20, 684, 13));
    // Has to equal the name under which the preview window adds the detail to the report, "frp"
    // plus the dataset's name. The memos below use the name without that prefix.
    linha.setDataset(QStringLiteral("frp") + dados);
    // The columns share the 684 evenly, whatever they hold: two get 342 each, four 171, seven
    // about 97.7. Each memo gives up 4 of its share as a gap.
    const double largura = 684.0 / colunas.size();
    for (int i = 0; i < colunas.size(); ++i)
        linha.addMemo(QStringLiteral("det%1%2").arg(dados).arg(i + 1), QRectF(i * largura, 0, largura - 4, 13),
                      QStringLiteral("[") + dados + QStringLiteral(".\"") + colunas[i] + QStringLiteral("\"]"));
    // The rows start at topo + 20 and are 13 high, so the block ends at topo + 33 and 7 stay free
    // before the next title.
    return topo + 40;
}

}

QString ComandoDaFichaDeAluno()
{
    return QStringLiteral(
               "select * from (\n"
               "select Aluno.aluno as Aluno, Aluno.[Matrícula], Cadastro.NOMECAD as [Nome do Aluno],\n"
               "Cadastro.DATNASC as [Data de Nascimento], Aluno.Naturalidade, Aluno.[Naturalidade Cidade],\n"
               "case Aluno.[Estado Civil] when 'So' then 'Solterio' when 'Ca' then 'Casado' when 'Di' then 'Divorciado'\n"
               " when 'Vi' then 'Viúvo' else 'Outros' end as [Estado Civil],\n"
               "Cadastro.CGCCPF as CIC, Cadastro.INSCEST as CI, Cadastro.ENDERECO, Cadastro.BAIRRO, Cadastro.CIDADE,\n"
               "Cadastro.ESTADO, Cadastro.CEP, Aluno.Logradouro, Aluno.Bairro as [Bairro de Correspondência],\n"
               "Aluno.Cidade as [Cidade  de Correspondência], Aluno.Estado as [Estado  de Correspondência],\n"
               "Aluno.CEP as [ Cep  de Correspondência], Aluno.Residencial as [Telefone Residencial],\n"
               "Aluno.[Telefone Comercial], Aluno.Celular, Cadastro.EMAIL as [Primeiro e-mail], Aluno.[e-mail] as [Segundo e-mail],\n"
               "Aluno.Pai, Aluno.[Profissão Pai], %1, Aluno.[Mãe], Aluno.[Profissão Mãe], %2,\n"
               "Aluno.Empresa, Aluno.Natureza as [Natureza jurídica da organização],\n"
               "Aluno.[Meses Serviço] as [Há quanto tempo trabalha na organização], Aluno.Cargo as [Cargo que ocupa],\n"
               "Aluno.FuncSobResp as [Funcionários sob Responsabilidade],\n"
               "Faixa.[Descrição] as [Funcionários na organização], Resp.[Descrição] as [Funcionários sob respon. direta],\n"
               "Vinculo.[Descrição] as [Natureza do vínculo], Atividade.[Descrição] as [Tipo de atividade],\n"
               "Aluno.[Observações]\n"
               "from aluno Aluno left outer join TabelasQVR..CADASTRO Cadastro on Cadastro.NUMCAD = Aluno.aluno\n"
               "left outer join [FaixaFuncionários] Faixa on Faixa.[Código] = Aluno.FuncOrg\n"
               "left outer join Responsabilidade Resp on Resp.[Código] = Aluno.FuncSobRespDireta\n"
               "left outer join [Vínculo] Vinculo on Vinculo.[Código] = Aluno.[Vínculo]\n"
               "left outer join Atividade on Atividade.[Código] = Aluno.Atividade\n"
               ") t\n"
               "/*WHERE*/")
        .arg(instrucao(QStringLiteral("Instrução Pai")), instrucao(QStringLiteral("Instrução Mãe")));
}

// Sets the SQL of the six datasets first, then links the details to the main query, registers them
// with the report and lays out the page. Nothing is opened here; the options window does that
// through AbrirDataSets.
TRelatorioAlunoVisualizacao::TRelatorioAlunoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioAlunoVisualizacao"));
    setWindowTitle(QStringLiteral("Ficha cadastral do aluno: Visualização"));
    LigarConsulta(Aluno, ComandoDaFichaDeAluno());
    dtsAluno.setDataset(&Aluno);
    // The inner join drops a situation whose code is not in SituaçãoAtual. The sheet prints only
    // the description, so such a row would be an empty line.
    LigarConsulta(SituacaoDoAluno,
                  QStringLiteral("select S.[Código], Sit.[Descrição] as [Situação profissional atual]\n"
                                 "from [SituaçãoDoAluno] S inner join [SituaçãoAtual] Sit on Sit.[Código] = S.[Código]\n"
                                 "where S.Aluno = :Aluno order by S.[Código]"));
    LigarConsulta(Funcoes, QStringLiteral("select * from [Funções] where Aluno = :Aluno order by [IdFunção]"));
    // Tipo comes back as text under its own name, so the page's column "Tipo" shows 'Graduação'
    // and not 'Gr'; null and unlisted values read 'Outros Cursos'.
    LigarConsulta(FormacaoAcademica,
                  QStringLiteral("select case Tipo when 'Gr' then 'Graduação' when 'Pó' then 'Pos-Graduação'\n"
                                 " else 'Outros Cursos' end as Tipo, Curso, [Instituição], [Conclusão], [Duração], [Nível]\n"
                                 "from [FormaçãoAcadêmica] where aluno = :Aluno order by [IdFormação]"));
    LigarConsulta(FontesDeConhecimento,
                  QStringLiteral("select F.[Código], Fonte.[Descrição] as [Fontes de Conhecimento], F.Obs\n"
                                 "from fontesdeConhecimento F left outer join Fonte on Fonte.[Código] = F.[Código]\n"
                                 "where F.Aluno = :Aluno order by F.[Código]"));
    // The text is joined from pieces because etapa writes two of the columns, which is also why
    // the table must keep the alias A. Any [Taxa Paga] but 'S', null included, reads 'Não'. The
    // outer joins keep an enrolment whose class, organisation or form of participation is not
    // found.
    LigarConsulta(AlunosDaTurma,
                  QStringLiteral("select A.Turma, Turma.[Descrição] as [Nome da turma], Org.NOMECAD as [Nome da origanização],\n")
                      + etapa(QStringLiteral("Primeira Etapa")) + QStringLiteral(", ") + etapa(QStringLiteral("Segunda Etapa"))
                      + QStringLiteral(",\nA.[Porcentual Aluno], A.[Porcentual Empresa],\n"
                                       "case A.[Taxa Paga] when 'S' then 'Sim' else 'Não' end as [Taxa Paga],\n"
                                       "Forma.[Descrição] as [Forma de Participação]\n"
                                       "from AlunosDaTurma A left outer join Turma on Turma.[Código] = A.Turma\n"
                                       "left outer join TabelasQVR..CADASTRO Org on Org.NUMCAD = A.[Organização]\n"
                                       "left outer join [FormaParticipação] Forma on Forma.[Código] = A.[Participação]\n"
                                       "where A.Aluno = :Aluno order by A.Turma"));
    Consultas << &Aluno;
    for (db::Dataset *d : Detalhes()) {
        // This parameter is set on each dataset of Detalhes(), so the SQL of a detail added there
        // must contain :Aluno too.
        d->paramByName(QStringLiteral("Aluno")).setType(db::FieldType::Integer);
        d->setMasterSource(&dtsAluno);
        Consultas << d;
        // The page finds each detail by this name: Funcoes is added as frpFuncoes, which is what
        // detalhe builds from "Funcoes".
        Relatorio.addDataset(QStringLiteral("frp") + d->name(), *d);
    }
    UsarComoPrincipal(Relatorio, Aluno);

    // The default sheet: the student's data, then the five lists.
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    report::Band &aluno = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndAluno"), QRectF(0, 40, 684, 100));
    // The main band is bound by this fixed name, not by the "frp" plus dataset name used for the
    // details.
    aluno.setDataset(QStringLiteral("frpCampos"));
    aluno.setStartNewPage(false);
    // The second text of each pair is a column of the main query and must match it to the letter,
    // including the double space in "Cidade  de Correspondência" and the leading space in " Cep
    // de Correspondência".
    campos(aluno, QStringLiteral("Aluno"),
           {{QStringLiteral("Aluno"), QStringLiteral("Aluno")},
            {QStringLiteral("Matrícula"), QStringLiteral("Matrícula")},
            {QStringLiteral("Nome"), QStringLiteral("Nome do Aluno")},
            {QStringLiteral("Nascimento"), QStringLiteral("Data de Nascimento")},
            {QStringLiteral("Naturalidade"), QStringLiteral("Naturalidade")},
            {QStringLiteral("Estado civil"), QStringLiteral("Estado Civil")},
            {QStringLiteral("CPF"), QStringLiteral("CIC")},
            {QStringLiteral("RG"), QStringLiteral("CI")},
            {QStringLiteral("Endereço"), QStringLiteral("ENDERECO")},
            {QStringLiteral("Bairro"), QStringLiteral("BAIRRO")},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
            {QStringLiteral("Estado"), QStringLiteral("ESTADO")},
            {QStringLiteral("Correspondência"), QStringLiteral("Logradouro")},
            {QStringLiteral("Cidade de correspondência"), QStringLiteral("Cidade  de Correspondência")},
            {QStringLiteral("CEP de correspondência"), QStringLiteral(" Cep  de Correspondência")},
            {QStringLiteral("Telefone residencial"), QStringLiteral("Telefone Residencial")},
            {QStringLiteral("Celular"), QStringLiteral("Celular")},
            {QStringLiteral("E-mail"), QStringLiteral("Primeiro e-mail")},
            {QStringLiteral("Pai"), QStringLiteral("Pai")},
            {QStringLiteral("Instrução do pai"), QStringLiteral("Instrução Pai")},
            {QStringLiteral("Mãe"), QStringLiteral("Mãe")},
            {QStringLiteral("Instrução da mãe"), QStringLiteral("Instrução Mãe")},
            {QStringLiteral("Empresa"), QStringLiteral("Empresa")},
            {QStringLiteral("Cargo"), QStringLiteral("Cargo que ocupa")},
            {QStringLiteral("Funcionários na organização"), QStringLiteral("Funcionários na organização")},
            {QStringLiteral("Sob responsabilidade direta"), QStringLiteral("Funcionários sob respon. direta")},
            {QStringLiteral("Vínculo"), QStringLiteral("Natureza do vínculo")},
            {QStringLiteral("Atividade"), QStringLiteral("Tipo de atividade")}});
    // The band now runs from 40 to 226, so the first list starts at 234 and the others at 274,
    // 314, 354 and 394. Two more entries above would push them all down by 13.
    double topo = aluno.bounds().bottom() + 8;
    topo = detalhe(pagina, topo, QStringLiteral("Situação profissional"), QStringLiteral("SituacaoDoAluno"),
                   {QStringLiteral("Situação profissional atual")});
    topo = detalhe(pagina, topo, QStringLiteral("Funções"), QStringLiteral("Funcoes"), {QStringLiteral("Função"), QStringLiteral("Obs")});
    topo = detalhe(pagina, topo, QStringLiteral("Formação acadêmica"), QStringLiteral("FormacaoAcademica"),
                   {QStringLiteral("Tipo"), QStringLiteral("Curso"), QStringLiteral("Instituição"), QStringLiteral("Conclusão")});
    topo = detalhe(pagina, topo, QStringLiteral("Como conheceu o curso"), QStringLiteral("FontesDeConhecimento"),
                   {QStringLiteral("Fontes de Conhecimento"), QStringLiteral("Obs")});
    detalhe(pagina, topo, QStringLiteral("Turmas"), QStringLiteral("AlunosDaTurma"),
            {QStringLiteral("Turma"), QStringLiteral("Nome da turma"), QStringLiteral("Nome da origanização"),
             QStringLiteral("Primeira Etapa"), QStringLiteral("Segunda Etapa"), QStringLiteral("Taxa Paga"),
             QStringLiteral("Forma de Participação")});
}

// dtsAluno is declared after the details, so it is destroyed before them. Unlinking here, while
// all members still exist, keeps a detail from holding a source that is gone.
TRelatorioAlunoVisualizacao::~TRelatorioAlunoVisualizacao()
{
    for (db::Dataset *d : Detalhes())
        d->setMasterSource(nullptr);
}

TRelatorioAluno::TRelatorioAluno(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioAluno"));
    setWindowTitle(QStringLiteral("Ficha de aluno"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Campos serves for its columns, not its rows: the filter on -1 is meant to match no student.
    // Aluno here is the result column of t.
    Campos.setSql(ComandoDaFichaDeAluno().replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where Aluno = -1")));
    Campos.open();
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    pnlCampos->hide();
    Inicializar();
    RestaurarMemorias();
}

// AbrirDataSets and FecharDataSets cast the preview window to this type without a check, so a
// change of type here has to be made there as well.
TVisualizacaoDeRelatorio *TRelatorioAluno::CriarTelaDeVisualizacao()
{
    return new TRelatorioAlunoVisualizacao(ui::mainWindow());
}

void TRelatorioAluno::PrepararTelaDeVisualizacao()
{
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    edtTitulo->clear();
}

void TRelatorioAluno::AbrirDataSets()
{
    auto *tela = static_cast<TRelatorioAlunoVisualizacao *>(ObterTelaDeVisualizacao());
    // The main query goes first because the details take their parameter Aluno from its current
    // row.
    tela->Aluno.open();
    for (db::Dataset *d : tela->Detalhes())
        d->open();
}

void TRelatorioAluno::FecharDataSets()
{
    auto *tela = static_cast<TRelatorioAlunoVisualizacao *>(ObterTelaDeVisualizacao());
    // The reverse of opening: the details close while their master is still open, so none is left
    // following a closed query.
    for (db::Dataset *d : tela->Detalhes())
        d->close();
    tela->Aluno.close();
}

void AbrirRelatorioAluno(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAluno(ui::mainWindow(), std::move(solicitante)));
}
